#pragma once
// The common frame of the teacher's end-of-year screens: a title bar and a
// banner in the screen's accent colour, the class selector (with a thin
// progress bar and a notice box under it), the subject selector, a divider
// and the list area, which shows a hint, a progress circle, an error with
// "Reîncearcă" or the rows. The opening load replaces all of it by a
// progress circle or an error view. F5 asks for the list again.
#include <QColor>
#include <QWidget>

class AppContext;
class MessageBar;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;
class StatusView;
class TapCard;
class VelatroAppBar;

class EndOfYearFrame : public QWidget {
    Q_OBJECT
public:
    // The accents of the three screens and the light tints of their badges.
    static inline const QColor deepOrange{0xE6, 0x4A, 0x19};
    static inline const QColor teal{0x00, 0x79, 0x6B};
    static inline const QColor indigo{0x39, 0x49, 0xAB};
    static inline const QColor lightGrey{0xEE, 0xEE, 0xEE};

    EndOfYearFrame(AppContext &ctx, const QString &objectName, const QString &title, const QColor &accent,
                   const QString &banner, QWidget *parent = nullptr);

    QColor accent() const { return m_accent; }
    VelatroAppBar *appBar() const { return m_appBar; }
    MessageBar *messageBar() const { return m_bar; }
    QComboBox *classCombo() const { return m_classes; }
    QComboBox *subjectCombo() const { return m_subjects; }
    QLabel *subjectCaption() const { return m_subjectCaption; }
    QLabel *notice() const { return m_notice; }
    QProgressBar *subjectsProgress() const { return m_progress; }
    StatusView *loadView() const { return m_load; }
    StatusView *listView() const { return m_list; }

    // --- the opening load ---
    void showLoading();
    void showLoadError(const QString &text);
    // The selectors and the list area; without them, the banner and `hint`.
    void showBody(bool withSelectors, const QString &hint = QString());

    // --- under the class selector ---
    void setSubjectsLoading(bool on);
    void setNotice(const QString &text); // "" hides the box
    void setSubjectSelectorShown(bool on);

    // --- the list area ---
    void showHint(const QString &text);
    void showNothing();
    void showListLoading();
    void showListError(const QString &text);
    // Empties the rows and shows them; add rows to the returned layout.
    QVBoxLayout *showRows();
    QString hintText() const;
    bool hintShown() const;

    // A row of the list: a round badge, a title and subtitle, something at the end.
    static QWidget *badge(const QString &text, const QColor &fill, const QColor &textColor);
    static QWidget *iconBadge(const QString &icon, const QColor &fill, const QColor &iconColor);
    static QWidget *iconLabel(const QString &icon, const QColor &color, int size = 24);
    // A row reachable with Tab; a click, Enter or Space emits its clicked().
    static TapCard *row(QWidget *badge, const QString &title, const QString &subtitle, const QColor &subtitleColor,
                        bool subtitleBold, QWidget *trailing);
    // A text in bold and a colour, for the end of a row.
    static QWidget *trailingText(const QString &text, const QColor &color);

Q_SIGNALS:
    void retryLoad();
    void retryList();
    void refreshList();

private:
    QColor m_accent;
    VelatroAppBar *m_appBar;
    MessageBar *m_bar;
    StatusView *m_load;
    QWidget *m_selectors;
    QFrame *m_divider;
    QComboBox *m_classes;
    QProgressBar *m_progress;
    QLabel *m_notice;
    QLabel *m_subjectCaption;
    QComboBox *m_subjects;
    StatusView *m_list;
    QStackedWidget *m_listPages;
    QLabel *m_hint;
    QWidget *m_rowsHost;
    QVBoxLayout *m_rows;
};
