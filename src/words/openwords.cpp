#include "words/openwords.h"

#include "settings/programstate.h"
#include "settings/session.h"
#include "words/wordbank.h"

namespace wl
{

void OpenWords(Session &session)
{
    session.savedWordCount = 0;
    session.words.clear();
    session.sentences.clear();
    wordbank::Bank bank = wordbank::load(ProgramState::instance().currentUser);
    session.words = std::move(bank.words);
    session.sentences = std::move(bank.sentences);
    session.savedWordCount = int(session.words.size());
}

} // namespace wl
