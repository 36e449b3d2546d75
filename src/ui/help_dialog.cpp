/*
 * A stack of three bodies, a spinner, a text browser and an error page, is filled after the dialog
 * appears: the constructor queues load, which hands over to loadContents when m_assetPath is
 * empty. A link clicked in the contents sets m_assetPath and calls load again, so that field also
 * tells whether the contents or a page is on view. Screens are tied to pages by two dynamic
 * properties, which setPage writes and pageOf looks for around the focus. styleDocument has to
 * follow setMarkdown, since it formats the blocks already in the document.
 */
#include "ui/help_dialog.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dynamic property names: setPage writes them and pageNamedBy reads them, so both must use these
// constants.
const char *const kPage = "helpPage";
const char *const kPageTitle = "helpPageTitle";

// A page's first heading; its file name when it has none.
QString headingOf(const QString &assetPath)
{
    QFile f(QStringLiteral(":/") + assetPath);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            // Trimmed before the test, so an indented heading counts too. "#  Start" gives
            // "Start", while "## Start" is passed over because its second character is not a
            // space.
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(QLatin1String("# ")))
                return line.mid(2).trimmed();
        }
    }
    // Also reached when the file cannot be opened: "assets/help/a.md" gives "a.md".
    return assetPath.section(u'/', -1);
}

std::optional<HelpDialog::Page> pageNamedBy(const QWidget *w)
{
    // A widget without the property yields an invalid variant, hence an empty string, the same as
    // one named with an empty path.
    const QString path = w->property(kPage).toString();
    if (path.isEmpty())
        return std::nullopt;
    return HelpDialog::Page{path, w->property(kPageTitle).toString()};
}

} // namespace

HelpDialog::HelpDialog(const QString &assetPath, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_assetPath(assetPath)
    , m_body(new QStackedWidget)
    , m_browser(new QTextBrowser)
    , m_errorPage(new QWidget)
{
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(title);
    setModal(true);
    // Leaves 40 pixels of the parent's window free, within 360 x 300 and 720 x 720. A 600 x 500
    // window gives 560 x 460; a 380 x 320 one gives 340 x 280, which is raised to 360 x 300.
    // Without a parent the size stays 720 x 720.
    QSize avail(720, 720);
    if (parent && parent->window())
        avail = parent->window()->size() - QSize(40, 40);
    resize(qMin(720, qMax(360, avail.width())), qMin(720, qMax(300, avail.height())));

    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("helpHeader"));
    header->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#helpHeader { background: {primary}; border-top-left-radius: 8px;"
                                                       " border-top-right-radius: 8px; } QLabel { color: white; }")));
    auto *hl = Layouts::hbox(header, {14, 10, 8, 10});
    auto *icon = Icons::label(QStringLiteral("help"), Qt::white, 22);
    hl->addWidget(icon);
    auto *t = new Label(title);
    t->setObjectName(QStringLiteral("helpTitle"));
    t->setTextFormat(Qt::PlainText);
    t->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    hl->addWidget(t, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("helpClose"));
    close->setToolTip(QStringLiteral("Închide"));
    close->setIcon(Icons::icon(QStringLiteral("close"), Qt::white));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    hl->addWidget(close);
    outer->addWidget(header);

    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    m_body->addWidget(loading);

    m_browser->setObjectName(QStringLiteral("helpBody"));
    // Stops the browser from following links itself; anchorClicked is still emitted, and the
    // handler below decides what a click does.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_browser->setStyleSheet(QStringLiteral("QTextBrowser { border: none; padding: 0; }"));
    m_browser->document()->setDocumentMargin(16);
    // The contents' links open their page here.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // A set path means a page is on view, and its links do nothing. In the contents, a target
        // that equals no page's path is ignored.
        if (!m_assetPath.isEmpty())
            return;
        for (const Page &p : pages()) {
            if (p.assetPath == url.toString()) {
                m_assetPath = p.assetPath;
                return load();
            }
        }
    });
    m_body->addWidget(m_browser);
    m_body->addWidget(m_errorPage);
    outer->addWidget(m_body, 1);

    // Read after the dialog shows, so the progress circle is seen on a slow read.
    QTimer::singleShot(0, this, &HelpDialog::load);
}

void HelpDialog::show(QWidget *context, const QString &assetPath, const QString &title)
{
    // exec runs its own event loop, which also fires the queued load, and returns on closing; the
    // dialog can therefore live on the stack.
    HelpDialog d(assetPath, title, context);
    d.exec();
}

QList<HelpDialog::Page> HelpDialog::pages()
{
    QList<Page> out;
    const QDir dir(QStringLiteral(":/assets/help"));
    // Sorted by file name, not by title, and this order is the one seen in the contents. Each call
    // reads the files again for their headings.
    for (const QString &name : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        // Kept without the ":/" prefix, which headingOf and load add when they open the file.
        const QString path = QStringLiteral("assets/help/") + name;
        out.append({path, headingOf(path)});
    }
    return out;
}

void HelpDialog::setPage(QWidget *owner, const QString &assetPath, const QString &title)
{
    owner->setProperty(kPage, assetPath);
    owner->setProperty(kPageTitle, title);
}

std::optional<HelpDialog::Page> HelpDialog::pageOf(QWidget *screen)
{
    // Focus elsewhere in the same window, outside the screen, is not considered.
    if (QWidget *f = screen->window()->focusWidget(); f && (f == screen || screen->isAncestorOf(f))) {
        // Climbs from the focused widget to the screen and stops there, so a page named by a
        // parent of the screen is not picked up. For a field in a panel of the screen, a page
        // named on the panel wins over one named on the screen.
        for (QWidget *w = f; w; w = w == screen ? nullptr : w->parentWidget()) {
            if (auto p = pageNamedBy(w))
                return p;
        }
    }
    // Needed when the focus lies outside the screen or there is none; otherwise the climb has
    // tested the screen already.
    if (auto p = pageNamedBy(screen))
        return p;
    // Takes the first match in findChildren's order, and widgets that are hidden at the moment
    // count too.
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        if (auto p = pageNamedBy(w))
            return p;
    }
    return std::nullopt;
}

void HelpDialog::showFor(QWidget *screen)
{
    if (const std::optional<Page> p = pageOf(screen))
        show(screen, p->assetPath, p->title);
    else
        show(screen, QString(), QStringLiteral("Ajutor"));
}

void HelpDialog::loadContents()
{
    QString text = QStringLiteral("# Cuprins\n\n");
    for (const Page &p : pages())
        text += QStringLiteral("- [%1](%2)\n").arg(p.title, p.assetPath);
    m_browser->document()->setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
    styleDocument(*m_browser->document());
    m_body->setCurrentWidget(m_browser);
}

void HelpDialog::load()
{
    // No page: the contents.
    if (m_assetPath.isEmpty())
        return loadContents();
    QFile f(QStringLiteral(":/") + m_assetPath);
    QString text;
    QString error;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        text = QString::fromUtf8(f.readAll());
    else
        error = f.errorString();
    // A file that fails to open and one that is empty both end here; only the first brings an
    // error text of its own.
    if (text.isEmpty()) {
        // The layout is created at most once: m_assetPath is set by now, so no link click can lead
        // to load again.
        auto *l = new QVBoxLayout(m_errorPage);
        l->addStretch();
        auto *icon = Icons::label(QStringLiteral("error"), AppTheme::error, 40);
        l->addWidget(icon, 0, Qt::AlignHCenter);
        auto *msg = new Label(QStringLiteral("Help indisponibil: ") + (error.isEmpty() ? QStringLiteral("fișier lipsă") : error));
        msg->setObjectName(QStringLiteral("helpError"));
        msg->setTextFormat(Qt::PlainText);
        msg->setWordWrap(true);
        msg->setAlignment(Qt::AlignCenter);
        l->addWidget(msg);
        auto *path = new Label(QStringLiteral("Cale: ") + m_assetPath);
        path->setObjectName(QStringLiteral("helpPath"));
        path->setTextFormat(Qt::PlainText);
        path->setAlignment(Qt::AlignCenter);
        path->setStyleSheet(AppTheme::css(QStringLiteral("font-family: monospace; font-size: 9pt; color: {grey};")));
        l->addWidget(path);
        l->addStretch();
        m_body->setCurrentWidget(m_errorPage);
        return;
    }
    m_browser->document()->setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
    styleDocument(*m_browser->document());
    m_body->setCurrentWidget(m_browser);
}

QString HelpDialog::bodyText() const
{
    // While the spinner is on view neither test matches and the result is an empty string.
    if (m_body->currentWidget() == m_browser)
        return m_browser->toPlainText();
    if (m_body->currentWidget() == m_errorPage) {
        QStringList parts;
        for (QLabel *l : m_errorPage->findChildren<QLabel *>()) {
            // The icon's label holds a pixmap and no text, so it adds no blank line.
            if (!l->text().isEmpty())
                parts << l->text();
        }
        return parts.join(u'\n');
    }
    return QString();
}

void HelpDialog::styleDocument(QTextDocument &doc)
{
    const QColor blue = AppTheme::primary;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        c.select(QTextCursor::BlockUnderCursor);
        QTextBlockFormat bf = b.blockFormat();
        QTextCharFormat cf;
        // Zero for a block that is no heading. The first matching branch below wins, so a heading
        // inside a quote gets the heading look without the quote's margin and background.
        const int level = bf.headingLevel();
        const bool code = bf.hasProperty(QTextFormat::BlockCodeFence) || bf.nonBreakableLines();
        const int quote = bf.property(QTextFormat::BlockQuoteLevel).toInt();
        if (level == 1) {
            cf.setFontPointSize(22);
            cf.setFontWeight(QFont::Bold);
            cf.setForeground(blue);
            bf.setLineHeight(130, QTextBlockFormat::ProportionalHeight);
        } else if (level == 2) {
            cf.setFontPointSize(17);
            cf.setFontWeight(QFont::Bold);
            cf.setForeground(blue);
            bf.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
        } else if (level >= 3) {
            cf.setFontPointSize(14);
            cf.setFontWeight(QFont::Bold);
            cf.setForeground(AppTheme::textBody);
            bf.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
        } else if (code) {
            cf.setFontFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
            cf.setFontPointSize(12);
            bf.setBackground(AppTheme::surfaceGrey);
        } else if (quote > 0) {
            cf.setFontPointSize(12);
            cf.setFontItalic(true);
            cf.setForeground(AppTheme::textBody);
            bf.setBackground(QColor(0xF7, 0xF9, 0xFC));
            bf.setLeftMargin(12);
        } else {
            const bool inTable = c.currentTable() != nullptr;
            cf.setFontPointSize(inTable ? 11.5 : 13);
            if (!inTable)
                bf.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        }
        QTextCursor whole(b);
        whole.setPosition(b.position());
        // length() counts the block's separator, hence the minus one: a block at position 10 with
        // five characters has length 6, and the selection runs from 10 to 15.
        whole.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
        // Merging changes only the properties set in cf, so bold words and links in body text keep
        // their look.
        whole.mergeCharFormat(cf);
        // This replaces the block format as a whole, which is why bf began as a copy of the
        // block's own; a fresh one would lose list and heading data.
        whole.setBlockFormat(bf);
        // Inline code: monospace on light grey.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.isValid() && frag.charFormat().fontFixedPitch()) {
                QTextCursor fc(&doc);
                fc.setPosition(frag.position());
                fc.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
                QTextCharFormat codeFormat;
                codeFormat.setBackground(AppTheme::surfaceGrey);
                // Has to come after the merge over the whole block, or the 13 points of body text
                // would replace these 12.
                codeFormat.setFontPointSize(12);
                fc.mergeCharFormat(codeFormat);
            }
        }
    }
    // Tables: thin grey borders, content-wide columns, bold header cells.
    for (QTextFrame *f : doc.rootFrame()->childFrames()) {
        // Only frames directly under the root are visited, and those that are not tables give null
        // here.
        if (auto *t = qobject_cast<QTextTable *>(f)) {
            QTextTableFormat tf = t->format();
            tf.setBorder(1);
            tf.setBorderBrush(AppTheme::border);
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            tf.setBorderCollapse(true);
            tf.setCellPadding(4);
            tf.setCellSpacing(0);
            tf.setColumnWidthConstraints({});
            t->setFormat(tf);
            for (int col = 0; col < t->columns(); ++col) {
                // Row 0 is the header row. Its 12 points stand because this runs after the block
                // loop, which gave table text 11.5.
                QTextTableCell cell = t->cellAt(0, col);
                QTextCursor cc = cell.firstCursorPosition();
                cc.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                QTextCharFormat h;
                h.setFontWeight(QFont::Bold);
                h.setFontPointSize(12);
                cc.mergeCharFormat(h);
            }
        }
    }
}
