#pragma once
// "/incadrare": one of the staffing documents of the unit for the selected
// school year, rendered by the server; the kind comes with the route.
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QPushButton;

class IncadrareScreen : public QWidget {
    Q_OBJECT
public:
    IncadrareScreen(AppContext &ctx, QString tip, QWidget *parent = nullptr);

    void _genereazaPdf();
    void _deschidePdf();

    QString tip() const { return m_tip; }
    bool generating() const { return m_generating; }
    QString progress() const { return m_progress; }
    std::optional<QString> lastPdf() const { return m_lastPdf; }
    MessageBar *messageBar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> generateTask();
    QCoro::Task<void> openTask();
    void refreshInfo();
    void refresh();
    // A floating notice: red, orange or blue by level.
    void _snack(const QString &text, int level);

    AppContext &m_ctx;
    QString m_tip;
    bool m_generating = false;
    QString m_progress;
    std::optional<QString> m_lastPdf;

    MessageBar *m_bar;
    QLabel *m_user;
    QLabel *m_an;
    QLabel *m_judet;
    QPushButton *m_generate;
    QPushButton *m_open;
    QWidget *m_layer;
    QLabel *m_layerText;
};
