/*
 * Fills a session from the current child's word bank, and clears it first so that a refused load
 * leaves the session empty with no saved words.
 */
#include "words/openwords.h"

#include "settings/programstate.h"
#include "settings/session.h"
#include "words/wordbank.h"

namespace wl
{

bool OpenWords(Session &session, QString *problem)
{
    session.savedWordCount = 0;
    session.words.clear();
    session.sentences.clear();
    wordbank::Bank bank = wordbank::load(ProgramState::instance().currentUser);
    if (!bank.unreadable.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("The saved words cannot be read:\n\n%1\n\nThe files are "
                                      "left as they are.")
                           .arg(bank.unreadable.join(QLatin1Char('\n')));
        return false;
    }
    session.words = std::move(bank.words);
    session.sentences = std::move(bank.sentences);
    // The count is taken from the words alone, and the sentences list is not checked against it.
    session.savedWordCount = int(session.words.size());
    return true;
}

} // namespace wl
