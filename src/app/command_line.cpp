#include "app/command_line.h"

#include "core/reorder_list.h"
#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "core/whole_file.h"
#include "platform/data_folder.h"
#include "platform/system_settings.h"
#include "ui/reorder/reorder_pages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace dosewick {
namespace {

constexpr int UsageError = 1;
constexpr int FileError = 2;
constexpr int PartlyRead = 3; // listed, but a person or a row could not be read

const char* const OwnOptions[] = {"--reorder-list", "--until", "--all", "--csv",     "--pdf", "--help",
                                  "--help-all",     "-h",      "-?",    "--version", "-v"};

bool isOwnOption(const char* argument)
{
    const QByteArray arg(argument);
    for (const char* option : OwnOptions)
        if (arg == option || arg.startsWith(QByteArray(option) + '='))
            return true;
    return false;
}

void printTo(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

int fail(int code, const QString& message)
{
    printTo(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + message + u'\n');
    return code;
}

// A PDF needs fonts and so a GUI application, but never a display.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--pdf")) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

bool isCommandLineRun(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (isOwnOption(argv[i]))
            return true;
    return false;
}

int runCommandLine(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dosewick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOSEWICK_VERSION));

    const DatePattern pattern = systemDatePattern();
    const QString patternText = datePatternText(pattern);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Keeps track of the medication of one or more persons.\n"
                       "Without options the windowed program starts. With --reorder-list it writes the list of\n"
                       "medications to re-order, of every person and grouped by pharmacy, and opens no window."));
    parser.addHelpOption();
    parser.addVersionOption();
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
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Write the list to a CSV file instead."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write the list to a PDF file instead."),
                                 QStringLiteral("FILE"));
    parser.addOptions({reorderList, until, all, csv, pdf});
    parser.process(*app); // --help, --version and unknown options end the program here

    if (!parser.positionalArguments().isEmpty())
        return fail(UsageError, QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (!parser.isSet(reorderList))
        return fail(UsageError, QStringLiteral("--until, --all, --csv and --pdf go with --reorder-list"));
    if (parser.isSet(csv) && parser.isSet(pdf))
        return fail(UsageError, QStringLiteral("give either --csv or --pdf, not both"));

    ReorderOptions options{.today = QDate::currentDate(), .includeGreen = parser.isSet(all), .pattern = pattern};
    if (parser.isSet(until)) {
        const std::optional<QDate> date = readDate(parser.value(until), pattern, options.today.year());
        if (!date)
            return fail(
                UsageError,
                QStringLiteral("--until: '%1' is not a date; write it as %2").arg(parser.value(until), patternText));
        options.until = *date;
    }

    const QString dataFolder = chooseDataFolder(currentDataFolderPlaces(false));
    const ReorderList list = buildReorderList(dataFolder, options);
    if (!list.error.isEmpty())
        return fail(FileError, list.error);

    Status written;
    if (parser.isSet(csv)) {
        written = writeFileWhole(parser.value(csv), reorderListCsv(list));
    } else if (parser.isSet(pdf)) {
        const QByteArray bytes = reorderListPdf(list);
        written = bytes.isEmpty() ? Status::failure(QStringLiteral("%1 could not be written: the pages could not be drawn")
                                                        .arg(parser.value(pdf)))
                                  : writeFileWhole(parser.value(pdf), bytes);
    } else {
        printTo(stdout, reorderListText(list, pattern));
    }
    if (!written.ok())
        return fail(FileError, written.error); // names the file and the reason
    if (const QStringList unread = list.unreadableLines(); !unread.isEmpty())
        return fail(PartlyRead, QStringLiteral("the list is not complete; what could not be read:\n  ") +
                                    unread.join(QStringLiteral("\n  ")));
    return 0;
}

} // namespace dosewick
