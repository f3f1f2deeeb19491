// A child process for the start-up tests: prints the system's date pattern, holds the single-copy
// lock until it is killed, or prints the data folder this copy would use.
#include "core/dates.h"
#include "platform/data_folder.h"
#include "platform/single_instance.h"
#include "platform/system_settings.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == QLatin1String("pattern")) {
        std::printf("%s\n", qPrintable(dosewick::datePatternText(dosewick::systemDatePattern())));
        return 0;
    }
    if (args.value(1) == QLatin1String("lock")) {
        dosewick::SingleInstance instance(args.value(2));
        std::printf("%s\n", instance.acquire() ? "locked" : "refused");
        std::fflush(stdout);
        QThread::sleep(60);
        return 0;
    }
    if (args.value(1) == QLatin1String("data-folder")) {
        std::printf("%s\n", qPrintable(dosewick::chooseDataFolder(dosewick::currentDataFolderPlaces())));
        return 0;
    }
    return 2;
}
