#pragma once
// Shows a help text kept among the application's assets, rendered from
// Markdown.
#include <QDialog>

class QTextBrowser;
class QStackedWidget;
class QTextDocument;

class HelpDialog : public QDialog {
    Q_OBJECT
public:
    // assetPath as "assets/help/baza_proprie.md".
    HelpDialog(const QString &assetPath, const QString &title, QWidget *parent = nullptr);

    // Opens the dialog over `context` and returns when it is closed.
    static void show(QWidget *context, const QString &assetPath, const QString &title);
    using QDialog::show;

    // The body's text as shown (the rendered help or the error).
    QString bodyText() const;
    // Applies the help styles to a document already filled from Markdown.
    static void styleDocument(QTextDocument &doc);

private:
    void load();
    QString m_assetPath;
    QStackedWidget *m_body;
    QTextBrowser *m_browser;
    QWidget *m_errorPage;
};
