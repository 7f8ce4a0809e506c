#pragma once

#include <QString>

// The news bulletin's rules: fetching "News.ini" from the update server into the application
// folder, and deciding from its date mark whether a child has heard it.
namespace wl::news
{

inline constexpr const char *kFileName = "News.ini";
inline constexpr qint64 kMaxBytes = 64 * 1024;
// Connect and overall time-out alike: a server that never answers holds the greeting up no
// longer than this.
inline constexpr int kTimeoutMs = 5000;

// The application folder's path, "/" and "News.ini".
QString localPath();

// Fetches "News.ini" from the update server (settings of the product key) into the application
// folder on a worker thread. On any failure the copy of an earlier fetch stays where it was.
// A call made while a fetch is already running (from an event inside its wait) fetches nothing.
// Returns whether a fresh copy arrived.
bool download();

struct Outcome {
    bool fresh = false; // a date mark this child has not heard yet
    QString dateMark;
    QString text; // the text to speak, speech tags taken out
};

// Compares the local copy's date mark with the child's "Pdate"; on a difference writes the mark
// to "Pdate" and returns the news.
Outcome takeNews(const QString &userName);

} // namespace wl::news
