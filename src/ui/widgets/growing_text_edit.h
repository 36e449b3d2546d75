#pragma once
// A multi-line text cell that is as high as its text: at least `minLines`
// lines, growing (without a scroll bar) as lines are typed or wrapped, so a
// table row made of such cells is as high as its tallest cell.
#include <QPlainTextEdit>

class GrowingTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextEdit(QWidget *parent = nullptr, int minLines = 1);

    // The height the text needs (the widget is fixed to it).
    int neededHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fit();
    int m_minLines;
};
