#pragma once
// Shows a help text kept among the application's assets, rendered from
// Markdown, or the contents of the help: its pages by title, each a link to
// the page. A screen (or a part of one) names its page with setPage; F1 on
// any screen opens the page named nearest the focus, else the contents.
#include <QDialog>
#include <QList>
#include <optional>

class QTextBrowser;
class QStackedWidget;
class QTextDocument;

class HelpDialog : public QDialog {
    Q_OBJECT
public:
    // assetPath as "assets/help/baza_proprie.md"; empty for the contents.
    HelpDialog(const QString &assetPath, const QString &title, QWidget *parent = nullptr);

    // Opens the dialog over `context` and returns when it is closed.
    static void show(QWidget *context, const QString &assetPath, const QString &title);
    using QDialog::show;

    struct Page {
        QString assetPath;
        QString title;
    };
    // The help pages among the assets, titled by their first heading.
    static QList<Page> pages();
    // Names the help page of `owner`.
    static void setPage(QWidget *owner, const QString &assetPath, const QString &title);
    // The same, handing `owner` back, for a screen made in one expression.
    template<typename W>
    static W *withPage(W *owner, const QString &assetPath, const QString &title)
    {
        setPage(owner, assetPath, title);
        return owner;
    }
    // The page of `screen`: the one named nearest its focused widget, else
    // the first one named inside it; none when it names none.
    static std::optional<Page> pageOf(QWidget *screen);
    // Opens the page of `screen`, or the contents when it has none; returns
    // when the dialog is closed.
    static void showFor(QWidget *screen);

    // The body's text as shown (the rendered help or the error).
    QString bodyText() const;
    // Applies the help styles to a document already filled from Markdown.
    static void styleDocument(QTextDocument &doc);

private:
    void load();
    void loadContents();
    QString m_assetPath;
    QStackedWidget *m_body;
    QTextBrowser *m_browser;
    QWidget *m_errorPage;
};
