#pragma once
// The frame of a screen on the application's grey: the screen takes the
// `screenBackground` role and a column without margins or spacing, for its
// app bar at the top and its body under it.
class QVBoxLayout;
class QWidget;

QVBoxLayout *pageColumn(QWidget *screen);
// That column with the app bar on top and under it the screen's body, in
// the usual margins, beginning with its message bar; returns the body's column.
QVBoxLayout *pageBody(QWidget *screen, QWidget *appBar, QWidget *bar);
