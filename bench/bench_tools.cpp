// The companion tools' own work: the notepad on a 1 MiB notes file, the knowledge base window.
#include "core/folders.h"
#include "core/notepad_file.h"
#include "quiet_desktop.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/notepad_window.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace dosewick;

namespace {

const QString person = QStringLiteral("Ann Smith");

// A data folder with one person whose notes fill 1 MiB, diary lines of about sixty bytes.
struct NotesFolder
{
    QTemporaryDir dir;
    Folders folders{dir.path()};

    NotesFolder()
    {
        QDir(dir.path()).mkdir(person);
        QByteArray notes;
        for (int line = 0; notes.size() < 1024 * 1024; ++line)
            notes += QStringLiteral("%1/%2/24 Saw Dr. Smith...put on %3mg Prednisolone, no change\r\n")
                         .arg(1 + line % 28, 2, 10, QLatin1Char('0'))
                         .arg(1 + line % 12, 2, 10, QLatin1Char('0'))
                         .arg(line % 40)
                         .toLatin1();
        notes.truncate(1024 * 1024);
        QFile file(folders.personFolder(person) + NotepadFileName);
        if (file.open(QIODevice::WriteOnly))
            file.write(notes);
    }
};

// "Notepad" with the file there: read it, build the window, the text in its box.
void openNotepad(benchmark::State& state)
{
    NotesFolder data;
    QuietDesktop desktop;
    std::unique_ptr<NotepadWindow> window;
    for (auto _ : state) {
        FileStamp stamp;
        const ReadResult<QString> text = readNotepad(data.folders, person, &stamp);
        window = std::make_unique<NotepadWindow>(data.folders, desktop, person, text.value, stamp);
        benchmark::DoNotOptimize(window->findChild<NotepadEdit*>(QStringLiteral("Text1"))->blockCount());
        state.PauseTiming(); // closing the window is not part of opening it
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openNotepad)->Unit(benchmark::kMillisecond);

// File, Save without an edit: the text taken from the box, encoded, saved atomically.
void saveNotepadUnchanged(benchmark::State& state)
{
    NotesFolder data;
    QuietDesktop desktop;
    FileStamp stamp;
    const ReadResult<QString> text = readNotepad(data.folders, person, &stamp);
    NotepadWindow window(data.folders, desktop, person, text.value, stamp);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.save());
}
BENCHMARK(saveNotepadUnchanged)->Unit(benchmark::kMillisecond);

// "Knowledge Base": the default list, or a list file of ten entries, read and laid out.
void openKnowledgeBase(benchmark::State& state)
{
    QTemporaryDir dir;
    if (state.range(0) > 0) {
        QFile file(dir.filePath(QStringLiteral("websites.qdx")));
        if (file.open(QIODevice::WriteOnly))
            for (int i = 0; i < state.range(0); ++i)
                file.write(QStringLiteral("Site %1,https://www.site%1.example/page\r\n").arg(i).toLatin1());
    }
    Folders folders(dir.path());
    QuietDesktop desktop;
    for (auto _ : state) {
        KnowledgeBaseWindow window(folders, desktop);
        benchmark::DoNotOptimize(window.height());
    }
}
BENCHMARK(openKnowledgeBase)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
