#pragma once

#include "core/text_file.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace dosewick {

// One earlier version of a data file, kept before a save replaced it.
struct KeptVersion
{
    QString owner;  // the person's name, or ListsOwner for the data folder's own files
    QString file;   // the data file's name, as medics.qdx
    QDateTime time; // when it was replaced, in UTC
    qint64 size = 0;
    QString path; // where the kept bytes are
    // Which of the owner's saves replaced it, counted from 1; 0 for a version named by its time
    // alone, as versions were kept before they were numbered.
    qint64 save = 0;
};

// The one order of versions, wherever they are listed: numbered ones by their number, the last
// save first, and after them those named by their time alone, newest first. A clock set back
// changes no order.
bool savedLater(const KeptVersion& a, const KeptVersion& b);

// The owner of the data folder's own files (the name list, a web site list outside a person's
// folder): a name no person can have, since no usable person name starts with a dot. Its versions
// stay in the folder "_lists"; a person's folder there whose name starts with "_" gets one more.
inline const QString ListsOwner = QStringLiteral(".lists");
inline constexpr qint64 HistoryBudget = qint64{20} * 1024 * 1024; // per owner, shared out as below

// How an owner's budget is shared out: what one share's files need is never taken from another's.
// The medication, details and name list, a few KiB a version, hold a year of heavy use in theirs;
// the notes, which can grow to megabytes, keep several versions of a large notepad; the web site
// list and any other file, small too, what is left.
struct HistoryShares
{
    qint64 dataFiles = 0; // medics.qdx, settings.qdx, userlist.qdx
    qint64 notes = 0;     // notepad.txt
    qint64 otherFiles = 0;
};
inline constexpr HistoryShares HistoryShare{qint64{12} * 1024 * 1024, qint64{6} * 1024 * 1024, qint64{2} * 1024 * 1024};
static_assert(HistoryShare.dataFiles + HistoryShare.notes + HistoryShare.otherFiles == HistoryBudget);

// Which of one owner's versions to delete: of each file every version of the last 14 days, then
// the newest of each day up to 90 days back, then the newest of each month; then, while a share's
// files hold more than their share, the oldest of them, monthly ones first. A file's last saved
// version is never deleted, even where it alone is larger than its share.
std::vector<KeptVersion> versionsToDrop(std::vector<KeptVersion> versions, const QDateTime& now,
                                        const HistoryShares& shares = HistoryShare);

// The versions of the data files of one data folder, kept in a folder of their own: one folder
// per owner, in it one per data file, in it one file per version named by its time and the number
// of the save among the owner's.
class History
{
public:
    using Clock = std::function<QDateTime()>;

    History(
        const QString& dataFolder, const QString& folder, Clock clock = [] { return QDateTime::currentDateTimeUtc(); });

    const QString& folder() const { return m_folder; }

    // Keeps the file at `path` as it is now, written through to the disk, before a save replaces
    // it; nothing for a file that does not exist yet or lies outside the data folder. Fails only
    // when the disk is full, and then the save must not go on; any other failure is remembered
    // in problem() and the save goes on without a version.
    // With `unflushed`, the version's path is put there and the rest left to the save: a version
    // kept as a second name of the file is not yet flushed to the disk, so that the save's own
    // flush carries the name with it; the save calls flushKept() before the file is replaced, or
    // takeBack() where it fails.
    Status keep(const QString& path, QString* unflushed = nullptr);
    // Flushes the version's folder, then thins the history out; where the flush fails, the version
    // is taken back and the failure remembered in problem(), and the save goes on.
    void flushKept(const QString& version, const QString& path);
    // Deletes a version kept for a save that then failed: the history lists saves that happened.
    void takeBack(const QString& version);
    // Every kept version of `owner`'s files, the last save first (savedLater). A file's last
    // version that is still the file itself (the save that kept it was killed before it replaced
    // the file) is no save, and not listed.
    std::vector<KeptVersion> versions(const QString& owner) const;
    // Lists the folder afresh when next asked: another copy of the program, or the user, may have
    // changed it since.
    void relist() { m_listed.clear(); }
    // Whether versions() can tell every kept version of `owner`'s `file`: each folder on the way
    // that exists is a folder that can be read. A missing one holds nothing.
    bool canList(const QString& owner, const QString& file) const;
    // Why the last version could not be kept; empty when it was.
    const QString& problem() const { return m_problem; }
    // Where and why the last version could not be kept, the first time it is asked for that cause;
    // empty when the version was kept or the cause was told before: each cause is told once a run.
    QString causeToTell();
    // Deletes every version of `owner`, once the owner is gone.
    Status forget(const QString& owner);
    // The folder that holds `owner`'s versions (which need not exist).
    QString ownerFolder(const QString& owner) const;
    // Moves every version of `from` to `to`, who has none; nothing to move is no failure.
    Status renameOwner(const QString& from, const QString& to);
    // Moves every version of `owner` into a folder of the history whose name no person can have
    // (".removed-OWNER-DATE"), where nothing lists them: a new person of that name starts without
    // the versions of an earlier one. The folder they went to; empty when there were none.
    ReadResult<QString> setAside(const QString& owner);

private:
    QString ownerOf(const QString& path) const;
    struct Listed
    {
        std::deque<KeptVersion> versions; // the last save first: a new version goes in front
        qint64 lastSave = 0;              // the highest number among them
        // By share (data files, notes, other files): the bytes kept, and whether a version was
        // added since the last thinning. A share still over its size after a thinning holds only
        // newest versions, and needs none until it grows.
        std::array<qint64, 3> bytes{};
        std::array<bool, 3> grown{};
        // The first time a version moves to an older class (14 and 90 days): before it, and
        // within the budget, a new version leaves the others as they are. Invalid: not yet known.
        QDateTime thinningDue;
        // When each of the owner's folders was last written, as this object last wrote or read
        // them: any other time means another copy of the program has saved since.
        std::vector<std::pair<QString, qint64>> folderTimes;
    };
    Listed& listed(const QString& owner) const;
    std::vector<std::pair<QString, qint64>> folderTimes(const QString& owner) const;
    void forgetIfWrittenElsewhere(const QString& owner) const;
    void noteFolders(const QString& owner) const;
    void added(const KeptVersion& version);
    // The file a version of `owner`'s `file` was kept from.
    QString currentFile(const QString& owner, const QString& file) const;
    bool stillTheFile(const KeptVersion& version) const;
    void thin(const QString& owner);
    void notKeptBecause(const QString& path, const QString& cause);

    QString m_dataFolder;
    QString m_folder;
    Clock m_clock;
    QString m_problem;
    QString m_problemCause;
    std::set<QString> m_toldCauses;
    // Each owner's versions as last listed, kept up to date by this object: nothing else writes
    // the history, and listing it again after every save would cost more than the save.
    mutable std::map<QString, Listed> m_listed;
};

} // namespace dosewick
