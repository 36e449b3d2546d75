#pragma once
// A card with a header (a round badge with a letter, a title, a grey line)
// that opens and closes its body on a click, Space or Enter.
#include <QFrame>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class ExpandableCard : public QFrame {
    Q_OBJECT
public:
    ExpandableCard(const QString &badge, const QString &title, const QString &subtitle, const QColor &accent,
                   QWidget *parent = nullptr);
    QVBoxLayout *body() const { return m_bodyLayout; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool on);
    void toggle() { setExpanded(!m_expanded); }
    // A widget at the header's right end, before the chevron.
    void addHeaderWidget(QWidget *w);
    // A line of the caller's own under the title (in place of the subtitle).
    void addSubtitleWidget(QWidget *w);
    // An icon in the badge instead of its letter.
    void setBadgePixmap(const QPixmap &p);
    // The upper-case first character of a name, "?" for none.
    static QString initial(const QString &name);

Q_SIGNALS:
    void toggled(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *m_header;
    QHBoxLayout *m_headerLayout;
    QVBoxLayout *m_texts;
    QLabel *m_badge;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QLabel *m_chevron;
    bool m_expanded = false;
};
