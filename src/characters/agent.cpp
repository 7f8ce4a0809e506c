/*
 * Loads characters for one window and keeps them in a map keyed by the lower-cased id, so every
 * lookup, load and unload ignores case. Each character file is resolved through a search order
 * before loading. A process-wide list of live Agents lets a settings change reach every loaded
 * character at once. A test hook can replace the model loader for all Agents. Scaling and
 * content-following calls pass through to each loaded character.
 */
#include "characters/agent.h"

#include "characters/agentcharacter.h"
#include "characters/characterref.h"
#include "characters/charactersheet.h"
#include "characters/speechengine.h"
#include "common/apppaths.h"
#include "common/transcript.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <cmath>

namespace wl
{

namespace
{
const QString kExtension = QStringLiteral(".wlc");

// The constructor appends to this list and the destructor removes from it, so
// applySettingsEverywhere only walks Agents that still exist.
QList<Agent *> &instances()
{
    static QList<Agent *> all;
    return all;
}

// The loader is shared by all Agents. While it is empty, Load falls back to CharacterModel::load.
Agent::ModelLoader &modelLoader()
{
    static Agent::ModelLoader loader;
    return loader;
}

} // namespace

// Without a file name, the id plus ".wlc" is used; for example, "ace" becomes "ace.wlc". An
// absolute path is returned as given. Otherwise the installed content folder is tried, then the
// folder in WORDLARK_ASSETS. When neither exists, the installed path is returned, so the load
// failure is reported against it.
QString Agent::characterFile(const QString &id, const QString &file)
{
    const QString name = file.isEmpty() ? id + kExtension : file;
    if (QFileInfo(name).isAbsolute())
        return name;
    const QString installed = contentPath(QStringLiteral("characters/") + name);
    if (QFileInfo::exists(installed))
        return installed;
    const QString assets = qEnvironmentVariable("WORDLARK_ASSETS");
    if (!assets.isEmpty()) {
        const QString candidate = QDir(assets).filePath(QStringLiteral("characters/") + name);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return installed;
}

Agent::Agent(QWidget *window) : QObject(window), m_window(window)
{
    // Registering the type lets AgentRequest values travel through queued signal connections and
    // QVariant.
    qRegisterMetaType<wl::AgentRequest>();
    instances().append(this);
}

Agent::~Agent()
{
    instances().removeAll(this);
    // Characters are shut down and deleted directly here, unlike Unload, which defers the delete.
    for (AgentCharacter *c : std::as_const(m_characters)) {
        c->shutDown();
        delete c;
    }
    m_characters.clear();
}

QString Agent::windowName() const
{
    return m_window ? m_window->objectName() : QString();
}

void Agent::setModelLoaderForTesting(ModelLoader loader)
{
    modelLoader() = std::move(loader);
}

bool Agent::Load(const QString &id, const QString &file)
{
    const QString key = id.toLower();
    // An id that is already loaded returns true without reloading, and an empty id returns false.
    // Both cases are recorded in the transcript with the trailing flag set.
    if (id.isEmpty() || m_characters.contains(key)) {
        transcript::request(windowName(), id, QStringLiteral("Load"), QString(), true);
        return m_characters.contains(key);
    }
    const QString path = characterFile(id, file);
    QString error;
    std::unique_ptr<CharacterModel> model =
        modelLoader() ? modelLoader()(path, &error) : CharacterModel::load(path, &error);
    if (!model) {
        transcript::request(windowName(), id, QStringLiteral("Load"), QString(), true);
        return false;
    }
    // The voice is warmed up before the character is stored. The map key is lower-cased while the
    // character keeps the id as given, so the transcript and loadedIds show the original spelling.
    SpeechEngine::instance().warmUp(model->voice());
    m_characters.insert(key, new AgentCharacter(this, id, std::move(model)));
    transcript::request(windowName(), id, QStringLiteral("Load"));
    return true;
}

CharacterRef Agent::Item(const QString &id)
{
    // An id that is not loaded yields a reference holding a null character rather than failing.
    return CharacterRef(this, id, m_characters.value(id.toLower(), nullptr));
}

CharacterRef Agent::Character(const QString &id)
{
    return Item(id);
}

void Agent::Unload(const QString &id)
{
    // Taking the character out of the map first makes isLoaded false at once, even though the
    // object lives on until the event loop deletes it.
    AgentCharacter *c = m_characters.take(id.toLower());
    if (!c) {
        transcript::request(windowName(), id, QStringLiteral("Unload"), QString(), true);
        return;
    }
    transcript::request(windowName(), c->id(), QStringLiteral("Unload"));
    c->shutDown();
    // Later, not now: the call may come from one of the character's own events.
    c->deleteLater();
}

bool Agent::isLoaded(const QString &id) const
{
    return m_characters.contains(id.toLower());
}

void Agent::setContentScale(double s)
{
    // The test !(s > 0) rejects zero, negatives and NaN. An unchanged scale skips reapplying
    // settings.
    if (!(s > 0) || s == m_scale)
        return;
    m_scale = s;
    for (AgentCharacter *c : std::as_const(m_characters))
        c->applySettings();
}

void Agent::followContent(QPoint from, double fromScale, QPoint to, double toScale)
{
    if (!(fromScale > 0) || !(toScale > 0) || (from == to && fromScale == toScale))
        return;
    // Each point keeps its offset from the old anchor, scaled by the ratio. For example, from
    // (100,100) at scale 1 to (200,50) at scale 2, the point (110,120) maps to (220,90).
    const double k = toScale / fromScale;
    const auto map = [=](QPoint p) {
        return to + QPoint(int(std::lround((p.x() - from.x()) * k)),
                           int(std::lround((p.y() - from.y()) * k)));
    };
    for (AgentCharacter *c : std::as_const(m_characters))
        c->relocate(map);
}

AgentCharacter *Agent::character(const QString &id) const
{
    return m_characters.value(id.toLower(), nullptr);
}

QStringList Agent::loadedIds() const
{
    QStringList ids;
    for (AgentCharacter *c : m_characters)
        ids << c->id();
    return ids;
}

void Agent::showPropertySheet()
{
    CharacterSheet::open(m_window);
}

void Agent::applySettingsEverywhere()
{
    // Every live Agent's characters are reached, not only this window's.
    for (Agent *agent : std::as_const(instances()))
        for (AgentCharacter *c : std::as_const(agent->m_characters))
            c->applySettings();
}

} // namespace wl
