#include "characters/charactermodel.h"
#include "characters/mouthshapes.h"
#include "characters/svgcharacter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using wl::CharacterModel;
using wl::MouthShape;

namespace
{

QString shippedPath(const QString &name)
{
    return qEnvironmentVariable("WORDLARK_ASSETS") + QStringLiteral("/characters/") + name +
           QStringLiteral(".wlc");
}

QImage draw(const CharacterModel &m, const QString &anim, int ms,
            MouthShape mouth = MouthShape::Closed, double lookX = 0, int px = 128, qint64 clock = 0)
{
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    m.render(&p, QRectF(0, 0, px, px), anim, ms, mouth, clock, lookX, 0);
    return img;
}

// The horizontal middle of the drawing, weighted by opacity, in pixels.
double weightX(const QImage &img)
{
    double sum = 0, weight = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            sum += x * qAlpha(line[x]);
            weight += qAlpha(line[x]);
        }
    }
    return weight > 0 ? sum / weight : 0;
}

int opaquePixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(line[x]) > 32;
    }
    return n;
}

// A clock moment at which no blink is under way, so that pictures compare fairly.
qint64 openEyes()
{
    qint64 t = 0;
    while (wl::SvgCharacter::blinkingAt(t))
        t += 10;
    return t;
}

const QStringList kPlayed = CharacterModel::standardAnimations();

} // namespace

class TestCharacterModel : public QObject
{
    Q_OBJECT
private slots:
    void shippedCharacters_data();
    void shippedCharacters();
    void gesturesGoToTheCharactersOwnSide_data();
    void gesturesGoToTheCharactersOwnSide();
    void nameLookupIgnoresCase();
    void unusableFiles_data();
    void unusableFiles();
    void damagedFileLoadsWhatItCan();
    void manyLargePartsAreDrawnCoarser();
    void blinksAtNaturalIntervals();
    void mouthFollowsPhonemes_data();
    void mouthFollowsPhonemes();
};

void TestCharacterModel::shippedCharacters_data()
{
    QTest::addColumn<QString>("name");
    for (const char *n : {"Genie", "Robby", "Merlin", "Peedy"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

// Every shipped character has every animation the program plays, draws something at rest,
// changes its picture with the mouth and the eyes, and is invisible before Show and after Hide.
void TestCharacterModel::shippedCharacters()
{
    QFETCH(QString, name);
    QString error;
    const auto m = CharacterModel::load(shippedPath(name), &error);
    QVERIFY2(m, qPrintable(error));
    QCOMPARE(m->name(), name);
    // About the size the program's layout places characters at.
    QVERIFY(m->designSize().width() >= 100 && m->designSize().width() <= 200);
    QVERIFY(m->designSize().height() >= 100 && m->designSize().height() <= 200);
    for (const QString &a : kPlayed) {
        QVERIFY2(m->resolveAnimation(a) == a, qPrintable(a));
        QVERIFY2(m->durationMs(a) > 0, qPrintable(a));
    }
    QVERIFY(m->loops(QStringLiteral("Move")));
    QVERIFY(m->loops(QStringLiteral("Speak")));
    QVERIFY(!m->loops(QStringLiteral("Wave")));
    const wl::VoiceSpec v = m->voice();
    QVERIFY(v.pitch >= 0 && v.pitch <= 100 && v.rate >= 80);

    const qint64 clock = openEyes();
    const QImage rest = draw(*m, QString(), 0, MouthShape::Closed, 0, 128, clock);
    QVERIFY(opaquePixels(rest) > 128 * 128 / 10);
    QVERIFY(draw(*m, QString(), 0, MouthShape::Open, 0, 128, clock) != rest);
    QVERIFY(draw(*m, QString(), 0, MouthShape::Closed, 1, 128, clock) != rest);
    // Every animation visibly does something in its middle.
    for (const QString &a : kPlayed)
        QVERIFY2(draw(*m, a, m->durationMs(a) / 2, MouthShape::Closed, 0, 128, clock) != rest,
                 qPrintable(a));

    // Nothing is cut off by the frame: jumps, raised arms and effects stay inside it (only
    // the parrot's flight in and out crosses the edge).
    const QSize frame = m->designSize();
    for (const QString &a : kPlayed) {
        if (a == u"Show" || a == u"Hide")
            continue;
        int onEdge = 0;
        for (int i = 0; i <= 20; ++i) {
            QImage img(frame, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            m->render(&p, QRectF(QPointF(0, 0), QSizeF(frame)), a, m->durationMs(a) * i / 20,
                      MouthShape::Closed, clock);
            p.end();
            for (int x = 0; x < frame.width(); ++x)
                onEdge += (qAlpha(img.pixel(x, 0)) > 40) +
                          (qAlpha(img.pixel(x, frame.height() - 1)) > 40);
            for (int y = 0; y < frame.height(); ++y)
                onEdge +=
                    (qAlpha(img.pixel(0, y)) > 40) + (qAlpha(img.pixel(frame.width() - 1, y)) > 40);
        }
        QVERIFY2(onEdge <= 40, qPrintable(a + QStringLiteral(": %1").arg(onEdge)));
    }

    const int showLen = m->durationMs(QStringLiteral("Show"));
    const int hideLen = m->durationMs(QStringLiteral("Hide"));
    QVERIFY(opaquePixels(draw(*m, QStringLiteral("Show"), 0)) < opaquePixels(rest) / 4);
    QVERIFY(opaquePixels(draw(*m, QStringLiteral("Hide"), hideLen)) < opaquePixels(rest) / 50);
    // The end of Show and of the other one-shot animations is the rest pose.
    for (const QString &a : {QStringLiteral("Show"), QStringLiteral("Greet"),
                             QStringLiteral("Congratulate"), QStringLiteral("Write")}) {
        const int len = a == u"Show" ? showLen : m->durationMs(a);
        QCOMPARE(draw(*m, a, len, MouthShape::Closed, 0, 128, clock), rest);
    }
}

void TestCharacterModel::gesturesGoToTheCharactersOwnSide_data()
{
    // Left and right are the character's own, as the greeting and the parade use them: its own
    // left is the viewer's right (+1).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("animation");
    QTest::addColumn<int>("side");
    for (const char *n : {"Genie", "Robby", "Merlin", "Peedy"}) {
        for (const auto &[a, side] :
             {std::pair{"GestureLeft", 1}, std::pair{"Lookleft", 1}, std::pair{"Lookright", -1}})
            QTest::addRow("%s %s", n, a)
                << QString::fromLatin1(n) << QString::fromLatin1(a) << side;
    }
}

// Held in the middle of the animation, the hand or the turned head and eyes move the drawing's
// weight towards the named side.
void TestCharacterModel::gesturesGoToTheCharactersOwnSide()
{
    QFETCH(QString, name);
    QFETCH(QString, animation);
    QFETCH(int, side);
    const auto m = CharacterModel::load(shippedPath(name));
    QVERIFY(m);
    const qint64 clock = openEyes();
    const double rest = weightX(draw(*m, QString(), 0, MouthShape::Closed, 0, 256, clock));
    const double held = weightX(
        draw(*m, animation, m->durationMs(animation) / 2, MouthShape::Closed, 0, 256, clock));
    QVERIFY2((held - rest) * side > 0.5, qPrintable(QStringLiteral("moved %1").arg(held - rest)));
}

void TestCharacterModel::nameLookupIgnoresCase()
{
    const auto m = CharacterModel::load(shippedPath(QStringLiteral("Genie")));
    QVERIFY(m);
    QCOMPARE(m->resolveAnimation(QStringLiteral("restpose")), QStringLiteral("RestPose"));
    QCOMPARE(m->resolveAnimation(QStringLiteral("EXPLAIN")), QStringLiteral("Explain"));
    QCOMPARE(m->resolveAnimation(QStringLiteral("greet")), QStringLiteral("Greet"));
    QCOMPARE(m->durationMs(QStringLiteral("wave")), m->durationMs(QStringLiteral("Wave")));
    QCOMPARE(m->resolveAnimation(QStringLiteral("Cartwheel")), QString());
    QCOMPARE(m->durationMs(QStringLiteral("Cartwheel")), 0);
    QVERIFY(!m->loops(QStringLiteral("Cartwheel")));
    // An unknown animation draws the rest pose.
    const qint64 clock = openEyes();
    QCOMPARE(draw(*m, QStringLiteral("Cartwheel"), 300, MouthShape::Closed, 0, 96, clock),
             draw(*m, QString(), 0, MouthShape::Closed, 0, 96, clock));
}

void TestCharacterModel::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QByteArray>("artwork");
    const QByteArray svg =
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                          "<g id=\"a\"><rect width=\"5\" height=\"5\"/></g></svg>");
    const QByteArray ok =
        QByteArrayLiteral(R"({"svg": "art.svg", "parts": [{"id": "a", "element": "a"}]})");
    QTest::newRow("usable (control)") << ok << svg;
    QTest::newRow("not json") << QByteArrayLiteral("{\"svg\": \"art.svg\", ") << svg;
    QTest::newRow("empty") << QByteArray() << svg;
    QTest::newRow("array") << QByteArrayLiteral("[1, 2]") << svg;
    QTest::newRow("no artwork named") << QByteArrayLiteral(R"({"parts": []})") << svg;
    QTest::newRow("artwork outside the folder")
        << QByteArrayLiteral(R"({"svg": "../art.svg", "parts": [{"id": "a", "element": "a"}]})")
        << svg;
    QTest::newRow("artwork missing")
        << QByteArrayLiteral(R"({"svg": "gone.svg", "parts": [{"id": "a", "element": "a"}]})")
        << svg;
    QTest::newRow("artwork unreadable") << ok << QByteArrayLiteral("<svg><g id=");
    QTest::newRow("no part found")
        << QByteArrayLiteral(R"({"svg": "art.svg", "parts": [{"id": "a", "element": "zz"}]})")
        << svg;
    // Files that would freeze the program or exhaust its memory are left out.
    QByteArray manyParts = R"({"svg": "art.svg", "parts": [)";
    for (int i = 0; i < 600; ++i)
        manyParts += (i ? "," : "") + QByteArray(R"({"id": "p)") + QByteArray::number(i) +
                     R"(", "element": "a"})";
    QTest::newRow("600 parts") << manyParts + "]}" << svg;
    QTest::newRow("frame of 4096 x 4096")
        << QByteArrayLiteral(R"({"svg": "art.svg", "frame": [4096, 4096],)"
                             R"( "parts": [{"id": "a", "element": "a"}]})")
        << svg;
    QTest::newRow("design size of 4096 x 4096")
        << QByteArrayLiteral(R"({"svg": "art.svg", "size": [4096, 4096],)"
                             R"( "parts": [{"id": "a", "element": "a"}]})")
        << svg;
    QTest::newRow("artwork is a named pipe") << ok << QByteArray("<fifo>");
    QTest::newRow("description is a named pipe") << QByteArray("<fifo>") << svg;
}

void TestCharacterModel::unusableFiles()
{
    QFETCH(QByteArray, description);
    QFETCH(QByteArray, artwork);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto put = [](const QString &path, const QByteArray &bytes) {
        if (bytes == "<fifo>") // a named pipe nobody writes to: opening it must not wait
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QFile d(dir.filePath(QStringLiteral("X.wlc")));
    QVERIFY(put(d.fileName(), description));
    QVERIFY(put(dir.filePath(QStringLiteral("art.svg")), artwork));
    QString error;
    const auto m = CharacterModel::load(d.fileName(), &error);
    if (QByteArray(QTest::currentDataTag()).startsWith("usable")) {
        QVERIFY2(m, qPrintable(error));
        QCOMPARE(m->name(), QString());
        return;
    }
    QVERIFY(!m);
    QVERIFY(!error.isEmpty());
    QVERIFY(!CharacterModel::load(dir.filePath(QStringLiteral("missing.wlc")), &error));
}

// A hand-edited file: a part whose drawing is missing, a loop of parents, keyframes with bad
// times and values, absurd numbers, animations without a usable length, a duplicate name in
// other case.
void TestCharacterModel::damagedFileLoadsWhatItCan()
{
    QString error;
    const auto model =
        CharacterModel::load(QStringLiteral(CHARACTER_FIXTURES "/Damaged.wlc"), &error);
    QVERIFY2(model, qPrintable(error));
    const auto *m = dynamic_cast<const wl::SvgCharacter *>(model.get());
    QVERIFY(m);
    QCOMPARE(m->partIds(), QStringList({"body", "head", "eyes-open", "eyes-closed", "mouth-closed",
                                        "mouth-open"}));
    QCOMPARE(m->animations(), QStringList({"Nod", "Wiggle", "Wild"}));
    QCOMPARE(m->resolveAnimation(QStringLiteral("WIGGLE")), QStringLiteral("Wiggle"));
    QCOMPARE(m->durationMs(QStringLiteral("Wiggle")), 400);
    QVERIFY(m->loops(QStringLiteral("wiggle")));
    QCOMPARE(m->voice().pitch, 100); // clamped
    QCOMPARE(m->voice().rate, wl::VoiceSpec().rate);
    QCOMPARE(m->voice().variant, QStringLiteral("f2"));

    const qint64 clock = openEyes();
    const QImage rest = draw(*m, QString(), 0, MouthShape::Closed, 0, 100, clock);
    QVERIFY(opaquePixels(rest) > 1000);
    // The surviving keys still move the head, and the state switch still shuts the eyes.
    QVERIFY(draw(*m, QStringLiteral("Nod"), 300, MouthShape::Closed, 0, 100, clock) != rest);
    QCOMPARE(QColor(rest.pixel(44, 23)), QColor(Qt::white));
    QVERIFY(QColor(draw(*m, QStringLiteral("Nod"), 600, MouthShape::Closed, 0, 100, clock)
                       .pixel(44, 23)) != QColor(Qt::white));
    for (int ms : {-50, 0, 599, 600, 100000})
        draw(*m, QStringLiteral("Nod"), ms);
    draw(*m, QStringLiteral("Wiggle"), -1234567);
    // Absurd numbers are held to drawable limits rather than reaching the painter.
    for (int ms : {0, 50, 100, 300})
        draw(*m, QStringLiteral("Wild"), ms, MouthShape::Open, 1);
}

// A small file of many parts, each far larger than the frame: every part alone is within the
// per-part cap, but all of them at full size would take gigabytes.
void TestCharacterModel::manyLargePartsAreDrawnCoarser()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray json = R"({"svg": "art.svg", "size": [1024, 1024], "frame": [256, 256], "parts": [)";
    for (int i = 0; i < 100; ++i)
        json += (i ? "," : "") + QByteArray(R"({"id": "p)") + QByteArray::number(i) +
                R"(", "element": "big"})";
    json += "]}";
    QFile art(dir.filePath(QStringLiteral("art.svg")));
    QVERIFY(art.open(QIODevice::WriteOnly));
    art.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024">)"
              R"(<g id="big"><rect width="8000" height="8000" fill="#123"/></g></svg>)");
    art.close();
    QString error;
    const auto m = wl::SvgCharacter::fromJson(json, dir.path(), &error);
    QVERIFY2(m, qPrintable(error));
    const QImage img = draw(*m, QString(), 0, MouthShape::Closed, 0, 256);
    QCOMPARE(opaquePixels(img), 256 * 256); // still drawn, over the whole frame
    QVERIFY2(m->rasterPixels() <= 17 * 1024 * 1024, qPrintable(QString::number(m->rasterPixels())));
}

// The eyes blink every few seconds, briefly, and the model says when the next change comes.
void TestCharacterModel::blinksAtNaturalIntervals()
{
    const auto m = CharacterModel::load(shippedPath(QStringLiteral("Robby")));
    QVERIFY(m);
    int blinks = 0;
    qint64 longestShut = 0, shutSince = -1;
    bool was = false;
    for (qint64 t = 0; t < 120000; t += 5) {
        const bool now = wl::SvgCharacter::blinkingAt(t);
        if (now && !was) {
            ++blinks;
            shutSince = t;
        }
        if (!now && was)
            longestShut = std::max(longestShut, t - shutSince);
        was = now;
    }
    QVERIFY2(blinks >= 20 && blinks <= 60, qPrintable(QString::number(blinks)));
    QVERIFY(longestShut >= 80 && longestShut <= 250);

    for (qint64 t : {0LL, 1234LL, 99999LL, 3599LL, 3600LL, 1700000000000LL}) {
        const int wait = m->msUntilBlinkChange(t);
        QVERIFY(wait > 0 && wait < 10000);
        const bool state = wl::SvgCharacter::blinkingAt(t);
        QCOMPARE(wl::SvgCharacter::blinkingAt(t + wait - 1), state);
        QCOMPARE(wl::SvgCharacter::blinkingAt(t + wait), !state);
    }
}

void TestCharacterModel::mouthFollowsPhonemes_data()
{
    QTest::addColumn<QString>("ipa");
    QTest::addColumn<MouthShape>("shape");
    // Names as espeak-ng reports them for "Well hello there ... Go show the jolly good person".
    const struct {
        const char *ipa;
        MouthShape shape;
    } rows[] = {
        {"", MouthShape::Closed},  {"_", MouthShape::Closed}, {"m", MouthShape::Closed},
        {"b", MouthShape::Closed}, {"p", MouthShape::Closed}, {"f", MouthShape::Closed},
        {"w", MouthShape::Round},  {"uː", MouthShape::Round}, {"ɒ", MouthShape::Round},
        {"ʊ", MouthShape::Round},  {"əʊ", MouthShape::Round}, {"ʃ", MouthShape::Round},
        {"tʃ", MouthShape::Round}, {"dʒ", MouthShape::Round}, {"iː", MouthShape::Wide},
        {"ˈɛ", MouthShape::Wide},  {"eə", MouthShape::Wide},  {"s", MouthShape::Wide},
        {"ð", MouthShape::Wide},   {"aɪ", MouthShape::Open},  {"ə", MouthShape::Open},
        {"ɜː", MouthShape::Open},  {"ɐ", MouthShape::Open},   {"ɡ", MouthShape::Open},
        {"l", MouthShape::Open},   {"t", MouthShape::Open},   {"?!", MouthShape::Closed},
    };
    for (const auto &r : rows)
        QTest::newRow(r.ipa[0] ? r.ipa : "(empty)") << QString::fromUtf8(r.ipa) << r.shape;
}

void TestCharacterModel::mouthFollowsPhonemes()
{
    QFETCH(QString, ipa);
    QFETCH(MouthShape, shape);
    QCOMPARE(wl::mouthShapeForPhoneme(ipa), shape);
}

QTEST_MAIN(TestCharacterModel)
#include "tst_charactermodel.moc"
