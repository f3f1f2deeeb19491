/*
 * Tells a command-line run from a start of the windowed program, and carries it out without
 * opening a window. isCommandLineRun walks argv skipping the options Qt's application object
 * takes, so any other argument, even a wrong one, means a command run. runCommandLine installs a
 * message filter, creates a core application or, for --pdf, a GUI one, parses the options and
 * rejects combinations that do not fit. It then hands --history and --counts to their printers, or
 * builds the re-order list from the chosen data folder and writes it as text to standard output,
 * as CSV or as PDF. Results leave through fail and printed, with usage, file and partly-read
 * errors told apart.
 */
#include "app/command_line.h"

#include "app/command_output.h"
#include "app/history_commands.h"
#include "core/history.h"
#include "core/reorder_list.h"
#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "core/whole_file.h"
#include "platform/data_folder.h"
#include "platform/qt_desktop.h"
#include "platform/system_settings.h"
#include "ui/reorder/reorder_pages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace dosewick {
namespace {

using namespace command;

// Matched exactly or followed by "=", so "--until=01/03/2024" counts while "--csvfile" does not.
constexpr auto OwnOptions =
    std::to_array<const char*>({"--reorder-list", "--until", "--all", "--csv", "--pdf", "--history", "--counts",
                                "--since", "--help", "--help-all", "-h", "-?", "--version", "-v"});

// The options Qt's own application object takes for the windowed program (with one dash or two):
// those followed by a value, and those standing alone.
constexpr auto QtValueOptions = std::to_array<const char*>({"platform",
                                                            "platformpluginpath",
                                                            "platformtheme",
                                                            "plugin",
                                                            "qmljsdebugger",
                                                            "qwindowgeometry",
                                                            "qwindowicon",
                                                            "qwindowtitle",
                                                            "session",
                                                            "display",
                                                            "geometry",
                                                            "style",
                                                            "stylesheet",
                                                            "name",
                                                            "title",
                                                            "font",
                                                            "fn",
                                                            "bg",
                                                            "background",
                                                            "fg",
                                                            "foreground",
                                                            "btn",
                                                            "button",
                                                            "visual",
                                                            "ncols",
                                                            "cmap",
                                                            "inputstyle",
                                                            "im"});
// These take no value, so each uses up one argument.
constexpr auto QtFlagOptions =
    std::to_array<const char*>({"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"});

bool isOwnOption(const char* argument)
{
    const QByteArray arg(argument);
    for (const char* option : OwnOptions)
        if (arg == option || arg.startsWith(QByteArray(option) + '='))
            return true;
    return false;
}

// 0: not one of Qt's options; otherwise how many arguments it takes up, itself included.
int qtOptionLength(const char* argument)
{
    QByteArray name(argument);
    if (!name.startsWith('-'))
        return 0;
    // Strips one or two leading dashes, so "-style" and "--style" both match "style"; an argument
    // without a dash is never Qt's.
    name = name.mid(name.startsWith("--") ? 2 : 1);
    for (const char* option : QtFlagOptions)
        if (name == option)
            return 1;
    // "--style Fusion" uses up two arguments, "--style=Fusion" one.
    for (const char* option : QtValueOptions) {
        if (name == option)
            return 2;
        if (name.startsWith(QByteArray(option) + '='))
            return 1;
    }
    return 0;
}

// The handler found installed before runCommandLine replaced it; every message but the
// runtime-folder one is passed on to it, and dropped if it is null.
QtMessageHandler usualHandler = nullptr;

// Run by cron, there is no runtime folder; the list needs none, so Qt's complaint is only noise.
void quietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Matched by prefix, so any message about XDG_RUNTIME_DIR is silenced whatever its wording
    // goes on to say.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (usualHandler)
        usualHandler(type, context, message);
}

// A PDF needs fonts and so a GUI application, but never a display.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // Also matches "--pdf=FILE"; an offscreen platform is set only when none is given, so a
        // caller's choice stands.
        if (QByteArray(argv[i]).startsWith("--pdf")) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    // Without --pdf no GUI is needed, so a core application avoids loading a platform.
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

bool isCommandLineRun(int argc, char** argv)
{
    // Anything but Qt's own options is for the command line, which says when it is wrong.
    for (int i = 1; i < argc; ++i) {
        // For example "-style Fusion" is skipped as Qt's and leaves false, while "list.txt" or
        // "--until" return true; no arguments at all mean the windowed program.
        if (isOwnOption(argv[i]))
            return true;
        const int qt = qtOptionLength(argv[i]);
        if (qt == 0)
            return true;
        // Together with the loop's ++i this steps past the option's value, which could itself look
        // like anything.
        i += qt - 1;
    }
    return false;
}

int runCommandLine(int argc, char** argv)
{
    // Installed before the application is made, so complaints raised while it starts are filtered
    // too.
    usualHandler = qInstallMessageHandler(&quietAboutRuntimeFolder);
    // argc is passed by reference since Qt's application object may take its own options out of
    // argv.
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dosewick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOSEWICK_VERSION));

    // The one date pattern serves both the help texts and the reading of --until and --since.
    const DatePattern pattern = systemDatePattern();
    const QString patternText = datePatternText(pattern);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Keeps track of the medication of one or more persons.\n"
                       "Without options the windowed program starts. With --reorder-list it writes the list of\n"
                       "medications to re-order, of every person and grouped by pharmacy; with --history the\n"
                       "kept versions of a person's files; with --counts every recount that differs from what\n"
                       "the doses account for. None of them opens a window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption reorderList(QStringLiteral("reorder-list"),
                                         QStringLiteral("Write the re-order list to standard output (plain text)."));
    const QCommandLineOption until(
        QStringLiteral("until"),
        QStringLiteral("Order enough to last until this date (%1); the default is today + %2 days.")
            .arg(patternText)
            .arg(DefaultDaysAhead),
        QStringLiteral("DATE"));
    const QCommandLineOption all(QStringLiteral("all"),
                                 QStringLiteral("List the green medications too, not only the red and amber ones."));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Write the re-order list or the counts to a CSV file instead."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("Write the re-order list to a PDF file instead."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption history(
        QStringLiteral("history"),
        QStringLiteral("List the kept versions of a person's files, the last save first, and what each save changed; "
                       "%1 (or \"%2\", while no person has that name) for the name list and the web sites of "
                       "the data folder.")
            .arg(HistoryListsOption, HistoryListsName),
        QStringLiteral("NAME"));
    const QCommandLineOption counts(
        QStringLiteral("counts"),
        QStringLiteral("List every recount of every person that differs from what the doses account for, and "
                       "how many were checked."));
    const QCommandLineOption since(
        QStringLiteral("since"),
        QStringLiteral("With --counts: only counts made on or after this date (%1).").arg(patternText),
        QStringLiteral("DATE"));
    parser.addOptions({reorderList, until, all, csv, pdf, history, counts, since});
    // parse rather than process, so a bad option leaves through fail with UsageError instead of
    // Qt's own exit.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(UsageError, parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = parser.helpText();
        // Puts the program's name in place of argv[0], which may be a full path.
        text.replace(QCoreApplication::arguments().constFirst(), ProgramName);
        return printed(text);
    }
    if (parser.isSet(version))
        return printed(QStringLiteral("%1 %2\nCopyright (C) 2026 the Dosewick developers\n")
                           .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));

    if (!parser.positionalArguments().isEmpty())
        return fail(UsageError, QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    // An empty name would be taken for standard output or fail as a file: either way not what was meant.
    for (const QCommandLineOption* file : {&csv, &pdf})
        if (parser.isSet(*file) && parser.value(*file).isEmpty())
            return fail(UsageError, QStringLiteral("--%1: give a file name or -").arg(file->names().constFirst()));
    // Counting the set flags allows at most one of the three modes.
    if (int(parser.isSet(reorderList)) + int(parser.isSet(history)) + int(parser.isSet(counts)) > 1)
        return fail(UsageError, QStringLiteral("give one of --reorder-list, --history and --counts"));
    const QDate today = QDate::currentDate();
    // Captures parser, pattern and today by reference; a value that does not read as a date gives
    // an empty optional.
    const auto readDateOption = [&](const QCommandLineOption& option) -> std::optional<QDate> {
        return readDate(parser.value(option), pattern, today.year());
    };
    if (parser.isSet(history) || parser.isSet(counts)) {
        for (const QCommandLineOption* other : {&until, &all, &pdf})
            if (parser.isSet(*other))
                return fail(UsageError, QStringLiteral("--until, --all and --pdf go with --reorder-list"));
        // --history prints to standard output only and takes no date.
        if (parser.isSet(history) && (parser.isSet(csv) || parser.isSet(since)))
            return fail(UsageError, QStringLiteral("--csv and --since go with --counts or --reorder-list"));
        std::optional<QDate> from;
        // from is filled only when --since is set and reads as a date, so an empty from below
        // means no lower bound.
        if (parser.isSet(since) && !(from = readDateOption(since)))
            return fail(
                UsageError,
                QStringLiteral("--since: '%1' is not a date; write it as %2").arg(parser.value(since), patternText));
        // Today itself is allowed; only later dates are refused.
        if (from && *from > today)
            return fail(
                UsageError,
                QStringLiteral("--since: %1 lies after today; give today or an earlier date").arg(parser.value(since)));
        const QString dataFolder = chooseDataFolder(currentDataFolderPlaces(false));
        if (parser.isSet(history))
            return printHistory(dataFolder, parser.value(history), pattern);
        // A set --csv is never empty here, because of the check above, so an empty name means no
        // CSV was asked for.
        return printCounts(dataFolder, from, parser.isSet(csv) ? parser.value(csv) : QString(), pattern);
    }
    // Options left over without --reorder-list are refused rather than silently starting the
    // window.
    if (!parser.isSet(reorderList))
        return fail(UsageError, QStringLiteral("--until, --all, --csv and --pdf go with --reorder-list, and the "
                                               "windowed program takes no options of its own"));
    if (parser.isSet(since))
        return fail(UsageError, QStringLiteral("--since goes with --counts"));
    if (parser.isSet(csv) && parser.isSet(pdf))
        return fail(UsageError, QStringLiteral("give either --csv or --pdf, not both"));

    // until is set only when --until is given.
    ReorderOptions options{.today = today, .includeGreen = parser.isSet(all), .pattern = pattern};
    if (parser.isSet(until)) {
        const std::optional<QDate> date = readDateOption(until);
        if (!date)
            return fail(
                UsageError,
                QStringLiteral("--until: '%1' is not a date; write it as %2").arg(parser.value(until), patternText));
        // A date equal to today is allowed.
        if (*date < options.today)
            return fail(
                UsageError,
                QStringLiteral("--until: %1 lies before today; give today or a later date").arg(parser.value(until)));
        options.until = *date;
    }

    const QString dataFolder = chooseDataFolder(currentDataFolderPlaces(false));
    // Read for the notes of recounts that differ; nothing here saves.
    History versions = historyOf(dataFolder);
    options.history = &versions;
    const ReorderList list = buildReorderList(dataFolder, options);
    // A list that could not be built writes nothing and leaves with FileError.
    if (!list.error.isEmpty())
        return fail(FileError, list.error);

    Status written;
    if (parser.isSet(csv)) {
        written = writeOutput(parser.value(csv), reorderListCsv(list));
    } else if (parser.isSet(pdf)) {
        // No bytes means the pages could not be drawn, which is reported instead of writing an
        // empty file.
        const QByteArray bytes = pdfFileBytes(reorderListPrintout(list));
        written =
            bytes.isEmpty()
                ? Status::failure(
                      QStringLiteral("%1 could not be written: the pages could not be drawn").arg(parser.value(pdf)))
                : writeOutput(parser.value(pdf), bytes);
    } else {
        // "-" names standard output; the text is encoded for the local terminal.
        written = writeOutput(QStringLiteral("-"), reorderListText(list, pattern).toLocal8Bit());
    }
    if (!written.ok())
        return fail(FileError, written.error); // names the file and the reason
    // The list has already been written when this is checked, so a partial list is still
    // delivered, but the PartlyRead exit code and the unread lines show it is incomplete.
    if (const QStringList unread = list.unreadableLines(); !unread.isEmpty())
        return fail(PartlyRead, QStringLiteral("the list is not complete; what could not be read:\n  ") +
                                    unread.join(QStringLiteral("\n  ")));
    return 0;
}

} // namespace dosewick
