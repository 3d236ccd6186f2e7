/*
 * Reads the argument list with a QCommandLineParser built from the registered table and leaves the
 * values in a CCommandLine by table position. A wrong command line comes back as a verdict that
 * ends the program with the usage; otherwise the default verdict lets it go on.
 */
#include "CommandLineParser.h"

#include "platform/text/TextCodec.h"

#include <QCommandLineParser>

namespace {

QString FromBytes(const char* pszText) {
    return QString::fromLocal8Bit(pszText);
}

QCommandLineOption MakeOption(const wirelet::CommandLineOption& option) {
    QStringList names;
    if (option.pszShortName)
        names << FromBytes(option.pszShortName);
    names << FromBytes(option.pszLongName);
    // Qt expects a value for an option exactly when it has a value name.
    if (!option.pszValueName)
        return QCommandLineOption(names, FromBytes(option.pszHelp));
    return QCommandLineOption(names, FromBytes(option.pszHelp), FromBytes(option.pszValueName));
}

// Qt's usage names the program by the path it was started with: the usage
// here names it by the name it was called by.
CString UsageOf(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype nLineEnd = text.indexOf(QLatin1Char('\n'));
    text.replace(0, nLineEnd < 0 ? text.size() : nLineEnd,
                 QStringLiteral("Usage: ") + wirelet::ToWidgetText(wirelet::ProgramName(), false) +
                     QStringLiteral(" [options]"));
    // The single-line conversion leaves the line feeds as they are instead of making CR LF of
    // them.
    return wirelet::FromWidgetText(text, false);
}

} // namespace

CommandLineVerdict wirelet::ParseCommandLine(const QStringList& arguments, CCommandLine& rCmdLine) {
    const CommandLineTable& table = GetCommandLineTable();
    QCommandLineParser parser;
    parser.setApplicationDescription(FromBytes(table.pszDescription));
    // Kept in table order, so that one index names the same option here, in the table and in
    // rCmdLine.
    std::vector<QCommandLineOption> options;
    for (const CommandLineOption& option : table.options) {
        options.push_back(MakeOption(option));
        parser.addOption(options.back());
    }
    // parse reports a bad option through its result, where process would print a message and end
    // the program itself.
    const bool bParsed = parser.parse(arguments);
    // Filled in even after a failed parse, because UsageError takes the usage from it.
    rCmdLine = CCommandLine(options.size(), UsageOf(parser));
    if (!bParsed)
        return rCmdLine.UsageError(FromWidgetText(parser.errorText(), false));
    if (!parser.positionalArguments().isEmpty())
        return rCmdLine.UsageError(
            FromWidgetText(QStringLiteral("unexpected argument '%1'.")
                               .arg(parser.positionalArguments().constFirst()),
                           false));
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (parser.isSet(options[i]))
            rCmdLine.Set(i, table.options[i].pszValueName
                                ? FromWidgetText(parser.value(options[i]), false)
                                : CString());
    }
    return {};
}
