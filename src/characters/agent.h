#pragma once

#include "characters/agentrequest.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace wl
{

class AgentCharacter;
class CharacterModel;
class CharacterRef;

// The character service: one instance per window, holding that window's loaded characters.
// Every call is harmless when it fails (unknown id, unloaded character, stale handle): it does
// nothing, and a request on a character that is not loaded is written to the transcript with
// "failed".
class Agent : public QObject
{
    Q_OBJECT
public:
    // `window` owns the instance; its objectName names it in the transcript.
    explicit Agent(QWidget *window);
    ~Agent() override;

    // Characters.Load: loads <characters folder>/<id>.wlc (or `file` when given), hidden.
    // Loading a loaded id fails harmlessly. Returns whether the character is now loaded.
    bool Load(const QString &id, const QString &file = QString());
    // Characters.Item / Characters.Character: a handle to a loaded character; a null handle
    // (all calls do nothing) when the id is not loaded.
    CharacterRef Item(const QString &id);
    CharacterRef Character(const QString &id);
    // Characters.Unload: removes it; its handles stop working.
    void Unload(const QString &id);
    bool isLoaded(const QString &id) const;

    // PropertySheet.Visible = true: the service's own settings sheet.
    void showPropertySheet();

    QString windowName() const;

    // The window's content drawn `s` times its design size: every character's frame and
    // balloon grows by the same factor (exactly their own size at 1), now and when loaded.
    void setContentScale(double s);
    double contentScale() const { return m_scale; }
    // The window's content moved its middle from `from` to `to` (screen pixels) and grew from
    // `fromScale` to `toScale`: every character, and every move still queued, keeps its place
    // against the content.
    void followContent(QPoint from, double fromScale, QPoint to, double toScale);

    // The loaded character behind an id (nullptr when not loaded), for tests and benchmarks.
    AgentCharacter *character(const QString &id) const;
    QStringList loadedIds() const;
    // The character file Load reads for `id` (or for `file`, when given): relative names are
    // looked for in the application's characters folder, then in WORDLARK_ASSETS/characters.
    static QString characterFile(const QString &id, const QString &file = QString());
    // Re-reads the user's character settings in every instance (after the settings sheet).
    static void applySettingsEverywhere();

    // Reads a character file; tests put a small model of their own in its place.
    using ModelLoader =
        std::function<std::unique_ptr<CharacterModel>(const QString &path, QString *error)>;
    static void setModelLoaderForTesting(ModelLoader loader); // empty: the real files again

signals:
    void IdleStart(const QString &id);
    void IdleComplete(const QString &id);
    // Raised only for a request whose handle the program still holds when it ends.
    void RequestComplete(const wl::AgentRequest &request);

private:
    friend class AgentCharacter;
    QPointer<QWidget> m_window;
    QHash<QString, AgentCharacter *> m_characters; // key: id lower-cased
    double m_scale = 1.0;
};

} // namespace wl
