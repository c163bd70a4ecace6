// Every text the program shows, as lupdate finds it in the sources today, has
// a finished translation in each language's .ts file, with the same values
// (%1 to %9), one accelerator where the English has one, and the same line
// breaks. lupdate runs on copies, so the tree stays as it is; a failure lists
// each text missing, unfinished or wrong, and `cmake --build --preset default
// --target update_translations` brings the new ones into the files for a
// translator.

#include "tests/support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

std::vector<Message> readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Message> out;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("context")) {
            context.clear();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            m = Message{context, {}, {}, false};
        } else if (name == QLatin1String("source")) {
            m.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            m.finished = type.isEmpty();
            m.translation = xml.readElementText();
            out.push_back(m);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return out;
}

QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression number(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// An ampersand before a letter or digit marks the key of a caption; "&&" is
// an ampersand shown.
int accelerators(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&'))
            ++i;
        else if (text[i + 1].isLetterOrNumber())
            ++n;
    }
    return n;
}

// What is wrong with a translation, or empty.
QString fault(const Message& m) {
    if (!m.finished || m.translation.isEmpty())
        return QStringLiteral("untranslated");
    if (placeholders(m.source) != placeholders(m.translation))
        return QStringLiteral("values differ");
    if (accelerators(m.source) != accelerators(m.translation))
        return QStringLiteral("accelerators differ");
    if (m.source.count(QLatin1Char('\n')) != m.translation.count(QLatin1Char('\n')) ||
        m.source.count(QLatin1Char('\r')) != m.translation.count(QLatin1Char('\r')))
        return QStringLiteral("line breaks differ");
    return {};
}

TEST(Translations, EveryTextShownHasASoundTranslationInEveryLanguage) {
    testing_support::TempDir dir;
    QStringList copies;
    for (const QString& ts : QStringLiteral(ORV_TS_FILES).split(QLatin1Char('|'))) {
        const QString copy = QString::fromStdString(dir.path().string()) + QLatin1Char('/') +
                             QFileInfo(ts).fileName();
        ASSERT_TRUE(QFile::copy(ts, copy)) << ts.toStdString();
        copies << copy;
    }
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(ORV_SOURCE_DIR));
    lupdate.start(QStringLiteral(ORV_LUPDATE),
                  QStringLiteral(ORV_LUPDATE_OPTIONS).split(QLatin1Char('|')) +
                      QStringList{QStringLiteral("@" ORV_LUPDATE_LIST), QStringLiteral("-ts")} +
                      copies);
    ASSERT_TRUE(lupdate.waitForFinished(240000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // A text the sources name in a way lupdate cannot read is one no
    // translator would ever see.
    const QString warnings = QString::fromUtf8(lupdate.readAllStandardError());
    EXPECT_FALSE(warnings.contains(QLatin1String("warning"), Qt::CaseInsensitive))
        << warnings.toStdString();

    for (const QString& copy : copies) {
        const std::vector<Message> messages = readTs(copy);
        EXPECT_GT(messages.size(), 100u) << copy.toStdString();
        QStringList faults;
        for (const Message& m : messages)
            if (const QString why = fault(m); !why.isEmpty())
                faults << QStringLiteral("  [%1] \"%2\": %3").arg(m.context, m.source, why);
        EXPECT_TRUE(faults.isEmpty())
            << QFileInfo(copy).fileName().toStdString() << ", " << faults.size() << " texts:\n"
            << faults.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
