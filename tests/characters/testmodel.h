/*
 * A fixed CharacterModel for the service tests. It is 64 x 64, takes its animation names from one
 * static table of lengths in milliseconds, and looks names up without regard to case, returning
 * the table's own spelling. Only Move and Speak loop, and an unknown animation lasts 0 ms. render
 * fills an inset blue square and records the animation in lastAnimation, so a test can see what
 * was drawn last.
 */
#pragma once

#include "characters/charactermodel.h"

#include <QMap>
#include <QPainter>

// A small character for the service's tests: a square, a handful of animations with known
// lengths, and a record of what it was last asked to draw.
class TestModel : public wl::CharacterModel
{
public:
    explicit TestModel(QString name) : m_name(std::move(name)) {}

    QString name() const override { return m_name; }
    QSize designSize() const override { return QSize(64, 64); }
    wl::VoiceSpec voice() const override { return {}; }
    QStringList animations() const override { return lengths().keys(); }
    QString resolveAnimation(const QString &name) const override
    {
        for (const QString &n : lengths().keys())
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return n;
        return QString();
    }
    // QMap::value gives 0 for a name that is not in the table.
    int durationMs(const QString &animation) const override { return lengths().value(animation); }
    bool loops(const QString &animation) const override
    {
        return animation == QLatin1String("Move") || animation == QLatin1String("Speak");
    }
    void render(QPainter *p, const QRectF &target, const QString &animation, int, wl::MouthShape,
                qint64, double, double) const override
    {
        lastAnimation = animation;
        p->fillRect(target.adjusted(8, 8, -8, -8), Qt::blue);
    }

    static const QMap<QString, int> &lengths()
    {
        static const QMap<QString, int> l = {
            {QStringLiteral("Show"), 200},     {QStringLiteral("Hide"), 200},
            {QStringLiteral("Move"), 400},     {QStringLiteral("Speak"), 600},
            {QStringLiteral("Wave"), 1000},    {QStringLiteral("Think"), 1500},
            {QStringLiteral("RestPose"), 200}, {QStringLiteral("idle3_1"), 800}};
        return l;
    }

    // Mutable because render is const yet must record what it drew.
    mutable QString lastAnimation;

private:
    QString m_name;
};
