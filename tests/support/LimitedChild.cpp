/*
 * Runs tests of the current program again in a child process, handing the limit over in an
 * environment variable, and judges the run by its exit and its printed summary together.
 */
#include "tests/support/LimitedChild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/resource.h>

std::uint64_t ApplyFileSizeLimitFrom(const char* pszVariable) {
    // An unset, empty or non-numeric variable converts to 0, so the check below catches these too.
    const std::uint64_t nLimit = qgetenv(pszVariable).toULongLong();
    if (nLimit == 0)
        return 0;
    const rlimit fileSize{nLimit, nLimit};
    return setrlimit(RLIMIT_FSIZE, &fileSize) == 0 ? nLimit : 0;
}

ChildOutcome RunUnderFileSizeLimit(const char* pszFilter, const char* pszVariable,
                                   std::uint64_t nLimit, std::chrono::milliseconds timeout) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(pszVariable), QString::number(nLimit));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(pszFilter)});
    ChildOutcome outcome;
    const bool bEnded = child.waitForFinished(static_cast<int>(timeout.count()));
    outcome.output = child.readAll().toStdString();
    // The exit code alone is not enough: a run whose test skipped itself also exits with 0, but
    // its summary counts 0 tests passed.
    outcome.bPassedOne = bEnded && child.exitStatus() == QProcess::NormalExit &&
                         child.exitCode() == 0 &&
                         outcome.output.find("[  PASSED  ] 1 test") != std::string::npos;
    return outcome;
}
