#pragma once
// Keeps every message the client logs while it lives, for tests of what
// goes to the log (addresses without secrets, server texts without
// personal data).
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture()
        : m_previous(qInstallMessageHandler(&LogCapture::keep))
    {
        current() = this;
    }
    ~LogCapture()
    {
        current() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    QString all() const { return m_lines.join(u'\n'); }

private:
    static LogCapture *&current()
    {
        static LogCapture *c = nullptr;
        return c;
    }
    static void keep(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        if (current())
            current()->m_lines.append(msg);
    }
    QtMessageHandler m_previous;
    QStringList m_lines;
};
