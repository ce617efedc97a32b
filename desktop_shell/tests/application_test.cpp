// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_shell/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <array>
#include <exception>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace desktop_shell {
namespace {

// Checks the application object and the held start with a sample program, by reading back what
// they leave in Qt's global state and in two lists. Record is the failure report and Note the
// message handler; both have to be plain functions, so they append to the file-scope lists
// reported and passed, which the tests that read them clear first. Arguments owns a writable argv
// that must outlive the application made from it. The two death tests run their start in a child
// process, because that start ends the process.
constexpr Program Sample{QLatin1String("Exemple"), QLatin1String("exemple"),
                         QLatin1String("1.2.3"),   QLatin1String("org.example.Exemple"),
                         u"Fait ce qu'il fait.",   {}};

// The failures that reached the report, by their text.
std::vector<std::string> reported;

// The failure is thrown again to learn its type and text, which requires that one is being
// handled, as it is in the catch block of Application::notify.
void Record() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        reported.emplace_back(e.what());
    } catch (...) {
        reported.emplace_back("?");
    }
}

// An object whose event handler fails, outside any guard.
class Failing : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("échec");
        }
        // Events of other types get the usual handling, so only QEvent::User fails.
        return QObject::event(event);
    }
};

// The arguments of a run, which the application object may take from.
struct Arguments {
    // The pointers lead into the strings of the member, not of the parameter, and stay right
    // because the vector does not change once they are taken.
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {
        for (std::string& word : words_) {
            pointers_.push_back(word.data());
        }
        // argv ends with a null pointer, as main's does, which the count leaves out.
        pointers_.push_back(nullptr);
        count = static_cast<int>(words_.size());
    }
    char** argv() { return pointers_.data(); }
    // Qt takes the count by reference and lowers it as it removes its options, so a test can read
    // here what is left.
    int count;

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

TEST(Application, NamesItselfAfterTheProgram) {
    Arguments arguments({"exemple"});
    // The arguments are declared first and so destroyed last: Qt goes on referring to argc and
    // argv while the application lives.
    const Application application(arguments.count, arguments.argv(), Sample, Record);
    EXPECT_EQ(QCoreApplication::applicationName(), "Exemple");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.2.3");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.Exemple");
}

TEST(Application, TakesQtsOptionsOutOfTheArguments) {
    Arguments arguments({"exemple", "-reverse", "-style", "Fusion"});
    const Application application(arguments.count, arguments.argv(), Sample, Record);
    // Of the four words, -reverse, -style and its value Fusion are gone, which leaves the
    // program's name.
    EXPECT_EQ(arguments.count, 1);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

TEST(Application, ReportsAFailureThatEscapesAnEventAndGoesOn) {
    Arguments arguments({"exemple"});
    Application application(arguments.count, arguments.argv(), Sample, Record);
    reported.clear();
    Failing failing;
    QEvent failure(QEvent::User);
    // A sent event passes through notify at once, and the false that notify returns after the
    // report comes back here.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &failure));
    // A posted event belongs to Qt, which deletes it, so it must come from new; it is delivered by
    // processEvents below.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(reported, (std::vector<std::string>{"échec", "échec"}));
    QEvent other(QEvent::Type(QEvent::User + 1));
    QCoreApplication::sendEvent(&failing, &other);
    // The count stays at two because an event of type User + 1 does not throw.
    EXPECT_EQ(reported.size(), 2u);
}

TEST(Application, StartsWithTheProgramsOwnClass) {
    struct Own : Application {
        // argc stays a reference all the way down to QApplication, which keeps it; a copy would
        // end with this constructor.
        Own(int& argc, char** argv, int mark) : Application(argc, argv, Sample, Record) {
            setProperty("mark", mark);
        }
    };
    Arguments arguments({"exemple"});
    // The first Sample is for the held start only; Own receives argc, argv and the 7.
    const auto application = StartApplication<Own>(Sample, arguments.count, arguments.argv(), 7);
    EXPECT_EQ(application->property("mark").toInt(), 7);
}

Q_LOGGING_CATEGORY(startCategory, "exemple.start")

// What reached the message handler that the start found.
struct Passed {
    QtMsgType type;
    QString category;
    QString text;
};
std::vector<Passed> passed;

void Note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The category is copied, since its pointer may not outlast the call: for a held message it
    // leads into the queue that is cleared after the replay.
    passed.push_back({type, QString::fromLatin1(context.category), text});
}

TEST(HeldStart, PassesQtsMessagesOnOnlyOnceTheStartIsOver) {
    passed.clear();
    // Note has to be in place before the held start begins, which then finds it as the earlier
    // handler and hands the messages to it.
    const QtMessageHandler before = qInstallMessageHandler(Note);
    {
        const HeldStart held(Sample);
        qWarning("premier");
        qCCritical(startCategory) << "second";
        EXPECT_TRUE(passed.empty());
    }
    qWarning("après");
    // The handler is put back before the checks, because a failed ASSERT_EQ leaves the test at
    // once.
    qInstallMessageHandler(before);
    ASSERT_EQ(passed.size(), 3u);
    EXPECT_EQ(passed[0].type, QtWarningMsg);
    EXPECT_EQ(passed[0].text, "premier");
    EXPECT_EQ(passed[1].type, QtCriticalMsg);
    EXPECT_EQ(passed[1].category, "exemple.start");
    EXPECT_EQ(passed[1].text, "second");
    EXPECT_EQ(passed[2].text, "après");
}

TEST(HeldStartDeathTest, EndsAStartThatCannotBeMadeInFrenchWithStatusOne) {
    // In this style the child runs the test program anew instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is anchored at both ends, so it also shows that neither the held warning nor
    // Qt's fatal text is printed.
    EXPECT_EXIT(
        {
            const HeldStart held(Sample);
            qWarning("could not connect to display");
            qFatal("no Qt platform plugin could be initialized");
        },
        testing::ExitedWithCode(1),
        "^exemple : la fenêtre ne peut s'ouvrir, aucun affichage n'est utilisable\\.\n$");
}

TEST(HeldStartDeathTest, EndsARealStartWithoutADisplay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment is changed inside the statement, so only the child sees it. The xcb platform
    // is forced because one such as offscreen would start without a display.
    EXPECT_EXIT(
        {
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("DISPLAY", ":59");
            qunsetenv("WAYLAND_DISPLAY");
            Arguments arguments({"exemple"});
            StartApplication<Application>(Sample, arguments.count, arguments.argv(), Sample,
                                          Record);
        },
        testing::ExitedWithCode(1),
        "^exemple : la fenêtre ne peut s'ouvrir, aucun affichage n'est utilisable\\.\n$");
}

} // namespace
} // namespace desktop_shell
