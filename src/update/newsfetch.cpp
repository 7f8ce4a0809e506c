#include "update/newsfetch.h"

#include "settings/programstate.h"
#include "settings/session.h"
#include "update/newsbulletin.h"

namespace wl
{

NewsFetch::NewsFetch(Session &session, QObject *parent) : QObject(parent), m_session(session) {}

void NewsFetch::GetNews()
{
    ProgramState &state = ProgramState::instance();
    m_session.newsWaiting = false;
    news::download();
    // The child is read after the fetch: a name picked meanwhile gets the news meant for it.
    const news::Outcome o = news::takeNews(state.currentUser);
    if (!o.fresh)
        return;
    state.newsDate = o.dateMark;
    m_session.newsText = o.text;
    m_session.newsWaiting = true;
}

} // namespace wl
