#include "update/newsfetch.h"

#include "app/frmmain.h"
#include "settings/programstate.h"
#include "update/newsbulletin.h"

namespace wl
{

NewsFetch::NewsFetch(frmMain *w) : QObject(w), w(w) {}

void NewsFetch::GetNews()
{
    ProgramState &state = ProgramState::instance();
    state.newsFlag = 0;
    news::download();
    // The child is read after the fetch: a name picked meanwhile gets the news meant for it.
    const news::Outcome o = news::takeNews(state.currentUser);
    if (!o.fresh)
        return;
    state.newsDate = o.dateMark;
    w->Text2 = o.text;
    state.newsFlag = 1;
}

} // namespace wl
