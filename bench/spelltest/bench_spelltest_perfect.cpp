// Times a perfect three-word spelling test, parade included, on the real main window.
//   QT_QPA_PLATFORM=offscreen bench_spelltest_perfect [time scale, default 0.01] [runs, default 3]
#include "spelltestdriver.h"

#include "app/frmmain.h"
#include "app/screenflow.h"
#include "settings/programstate.h"
#include "spelltest/testrun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    // The default folder is used only when the variable is empty or unset. Both variables are set
    // before the application object is built.
    if (qEnvironmentVariableIsEmpty("WORDLARK_APP_DIR"))
        qputenv("WORDLARK_APP_DIR", WORDLARK_APP_DIR_DEFAULT);
    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("WORDLARK_CONFIG_HOME"))
        qputenv("WORDLARK_CONFIG_HOME", (scratch.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    const double scale = argc > 1 ? std::atof(argv[1]) : 0.01;
    // With 0 or a non-number as the runs argument, the loop doesn't run.
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;

    // Runs with the scratch folder and the time scale before the driver is built.
    SpellTestDriver::prepare(scratch.path(), scale);
    SpellTestDriver driver;
    std::printf("time scale %.3f\n", scale);
    for (int i = 0; i < runs; ++i) {
        // The three-word bank and its sentences are written again before every run.
        driver.writeBank({"cat", "dog", "sun"},
                         {"The cat sat on the mat.", "The dog ran home.", "The sun is hot."});
        driver.setOptions(1, 1);
        // Each run starts with an empty transcript.
        driver.clearTranscript();
        QElapsedTimer wall;
        wall.start();
        // std::clock counts the processor time of the whole process, from before the test begins
        // until every word is answered.
        const std::clock_t cpu = std::clock();
        driver.beginTest();
        const int answered = driver.answerAllRight();
        const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        // "perfect" appears only when the run counted all three words correct.
        std::printf("run %d: %d words, %lld ms wall, %.2f s processor, %s\n", i + 1, answered,
                    wall.elapsed(), cpuSeconds,
                    driver.window()->flow().testRun().correctCount() == 3 ? "perfect"
                                                                          : "NOT perfect");
    }
    return 0;
}
