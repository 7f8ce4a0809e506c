#include "words/openwords.h"

#include "app/frmmain.h"
#include "settings/programstate.h"
#include "words/wordbank.h"

namespace wl
{

void OpenWords(frmMain *w)
{
    ProgramState &state = ProgramState::instance();
    state.savedWordCount = 0;
    w->List1.clear();
    w->List3.clear();
    wordbank::Bank bank = wordbank::load(state.currentUser);
    w->List1 = std::move(bank.words);
    w->List3 = std::move(bank.sentences);
    state.savedWordCount = int(w->List1.size());
}

} // namespace wl
