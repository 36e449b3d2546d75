#pragma once
// The main menu of a secretariat account in the mode "secretar": who is
// signed in, the school year to work on, the module groups, the contact
// block and sign-out.
#include <QWidget>

class AppContext;
class QComboBox;
class QLabel;
class QProgressBar;
struct AnScolarState;

class MeniuScreen : public QWidget {
    Q_OBJECT
public:
    explicit MeniuScreen(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
    void refresh();
    void signOut();
    void onYearPicked(int index);

    QLabel *m_title;
    QLabel *m_subtitle;
    QProgressBar *m_progress;
    QComboBox *m_ani;
    bool m_filling = false;
};

class MeniuGrupScreen : public QWidget {
    Q_OBJECT
public:
    // "isj" selects the county authority's group; anything else the
    // administration group.
    MeniuGrupScreen(AppContext &ctx, const QString &grup, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
    void refresh();
    QLabel *m_notice;
    struct Tile {
        QWidget *button;
        bool needsYear;
    };
    QList<Tile> m_tiles;
};
