#pragma once
// The canteen administrator's home at "/cantina": who works, sign-out, and
// the canteen's modules as cards, each pushing its screen over the hub. It
// holds no data; its title follows the session.
#include <QWidget>

class AppContext;
class QLabel;

class CantinaHubScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaHubScreen(AppContext &ctx, QWidget *parent = nullptr);
    // "Administrator cantină", with " — " and the unit's name when it has one.
    static QString titleFor(const QString &unitateNume);

private:
    void refreshTitle();
    void iesire();
    AppContext &m_ctx;
    QLabel *m_title;
    QLabel *m_subtitle;
};
