// Save As of a box's text, offscreen, into real files: the file holds the
// box's bytes exactly, an existing file is replaced in one step, and a
// failure or a cancel leaves nothing behind and the target as it was, with
// the system's own text shown for a failure.

#include "view/EditBoxSave.h"
#include "tests/platform/editbox/support/BareEditBox.h"
#include "tests/platform/editbox/support/SaveDriver.h"
#include "tests/support/Pump.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string EveryByte() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// Lines of a dump with every kind of line break, over several slices of a
// save.
std::string LongLog() {
    std::string text;
    for (int i = 0; i < 60000; ++i) {
        text += "0000  48 65 6C 6C 6F 20 77 6F 72 6C 64  Hello world \xFF\xC3 caf\xC3\xA9";
        text += i % 97 == 0 ? "\r" : i % 89 == 0 ? "\n" : "\r\n";
    }
    return text;
}

std::string ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

void WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Every name in the folder, hidden ones too.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Closes every message box that opens while it lives, recording its text.
class CMessageBoxes {
public:
    CMessageBoxes() {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                auto* pBox = qobject_cast<QMessageBox*>(pWidget);
                if (pBox && pBox->isVisible()) {
                    m_texts.push_back(pBox->text().toStdString());
                    pBox->button(QMessageBox::Ok)->click();
                }
            }
        });
        m_poll.start(10);
    }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    QTimer m_poll;
    std::vector<std::string> m_texts;
};

TEST(EditBoxSave, WritesTheBytesExactlyAsTheBoxHoldsThem) {
    const std::string kEveryByte = EveryByte();
    const std::string kLongLog = LongLog();
    const struct {
        const char* pszName;
        const std::string& text;
        // Done to the box before the save: the file holds the text after it.
        std::function<void(CEditBox*)> before;
        // Done to the box while the save runs: the file holds the text
        // before it.
        std::function<void(CEditBox*)> during;
    } rows[] = {
        {"every byte value", kEveryByte, {}, {}},
        {"line breaks of every kind", "a\r\nb\rc\nd\r\r\n\n", {}, {}},
        {"nothing", "", {}, {}},
        {"a long log, edited first",
         kLongLog,
         [](CEditBox* pBox) {
             pBox->SetSelection(100, 200000);
             pBox->ReplaceSelection("typed\r\n\xFE");
         },
         {}},
        {"a long log changed while it is saved",
         kLongLog,
         {},
         [](CEditBox* pBox) {
             pBox->SelectAll();
             pBox->ReplaceSelection("replaced");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("saved.log"));
        CBareEditBox bare(row.text);
        if (row.before)
            row.before(bare.Box());
        const std::string expected = bare.Bytes();
        CChosenFile chosen(path);
        SaveWithKey(bare.Box(), [&] {
            if (row.during)
                row.during(bare.Box());
        });
        EXPECT_TRUE(ReadFile(path) == expected);
        EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("saved.log")});
    }
}

TEST(EditBoxSave, ReplacesAnExistingFileWholeKeepingItsPermissions) {
    const struct {
        const char* pszName;
        mode_t mode;
        bool bThroughLink;
    } rows[] = {
        {"a file others may read", 0644, false},
        {"a private file", 0600, false},
        {"a file saved through a symbolic link", 0640, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("old.log"));
        WriteFile(target, "old contents");
        ASSERT_EQ(chmod(QFile::encodeName(target).constData(), row.mode), 0);
        QString chosen = target;
        if (row.bThroughLink) {
            chosen = folder.filePath(QStringLiteral("link.log"));
            ASSERT_TRUE(QFile::link(target, chosen));
        }
        // A reader of the old file keeps reading the old file: the new one
        // took its name, it was not written over.
        const int oldFile = open(QFile::encodeName(target).constData(), O_RDONLY);
        ASSERT_GE(oldFile, 0);

        CBareEditBox bare("new\r\ntext");
        CChosenFile chooser(chosen);
        SaveWithKey(bare.Box());

        EXPECT_EQ(ReadFile(target), "new\r\ntext");
        char old[32] = {};
        EXPECT_EQ(pread(oldFile, old, sizeof old, 0), 12);
        EXPECT_STREQ(old, "old contents");
        close(oldFile);
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, row.mode);
        EXPECT_EQ(QFileInfo(chosen).isSymLink(), row.bThroughLink);
        EXPECT_EQ(Entries(folder.path()).size(), row.bThroughLink ? 2 : 1);
    }
}

TEST(EditBoxSave, NewFilesGetTheModeTheUmaskGives) {
    const mode_t kMasks[] = {022, 077, 002};
    for (const mode_t mask : kMasks) {
        SCOPED_TRACE(mask);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("new.log"));
        const mode_t old = umask(mask);
        CBareEditBox bare("text");
        CChosenFile chosen(path);
        SaveWithKey(bare.Box());
        umask(old);
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    }
}

// A file size limit for this process while it lives. The program ignores
// the signal of a write past the limit from its start (as the test main
// does), so that such a write fails with EFBIG as on a full disk.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t nBytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

TEST(EditBoxSave, AFailureLeavesNothingBehindAndShowsTheSystemText) {
    const std::string kLongLog = LongLog();
    // Each row's target, from a folder holding the file "old.log" (and
    // nothing else), and the text the save must fail with.
    const struct {
        const char* pszName;
        std::function<QString(const QTemporaryDir&)> target;
        const char* pszSystemText;
        bool bLimitSize;
    } rows[] = {
        {"a folder that is a file",
         [](const QTemporaryDir& folder) { return folder.filePath("old.log/new.log"); },
         "Not a directory", false},
        {"a folder that vanished",
         [](const QTemporaryDir& folder) { return folder.filePath("gone/new.log"); },
         "No such file or directory", false},
        // The kernel's own files refuse new ones even to root, for whom a
        // folder without write permission is no obstacle.
        {"a folder where nobody may create files",
         [](const QTemporaryDir&) { return QStringLiteral("/sys/wirelet-new.log"); },
         "Permission denied", false},
        {"a disk too small for the text, over an existing file",
         [](const QTemporaryDir& folder) { return folder.filePath("old.log"); }, "File too large",
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        QTemporaryDir folder;
        WriteFile(folder.filePath("old.log"), "old contents");
        const QString target = row.target(folder);
        CBareEditBox bare(kLongLog);
        CChosenFile chosen(target);
        CMessageBoxes messages;
        {
            std::unique_ptr<CFileSizeLimit> pLimit;
            if (row.bLimitSize)
                pLimit = std::make_unique<CFileSizeLimit>(kLongLog.size() / 2);
            SaveWithKey(bare.Box());
        }
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find(row.pszSystemText), std::string::npos)
            << messages.Texts()[0];
        EXPECT_NE(messages.Texts()[0].find(target.toStdString()), std::string::npos);
        EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("old.log")});
        EXPECT_EQ(ReadFile(folder.filePath("old.log")), "old contents");
        if (!target.endsWith(QStringLiteral("old.log"))) {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }
}

TEST(EditBoxSave, CancelLeavesNothingBehind) {
    const std::string kLongLog = LongLog();
    const struct {
        const char* pszName;
        bool bTargetExists;
    } rows[] = {{"a new file", false}, {"over an existing file", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("saved.log"));
        if (row.bTargetExists)
            WriteFile(target, "old contents");
        CBareEditBox bare(kLongLog);
        CChosenFile chosen(target);
        bool bCancelled = false;
        SaveWithKey(bare.Box(), [&] {
            auto* pProgress = bare.Box()->window()->findChild<QProgressDialog*>();
            ASSERT_NE(pProgress, nullptr);
            auto* pCancel = pProgress->findChild<QPushButton*>();
            ASSERT_NE(pCancel, nullptr);
            pCancel->click();
            bCancelled = true;
        });
        EXPECT_TRUE(bCancelled);
        EXPECT_EQ(Entries(folder.path()),
                  row.bTargetExists ? QStringList{QStringLiteral("saved.log")} : QStringList{});
        if (row.bTargetExists) {
            EXPECT_EQ(ReadFile(target), "old contents");
        }
        EXPECT_EQ(bare.Box()->window()->findChild<QProgressDialog*>(), nullptr);
    }
}

} // namespace
