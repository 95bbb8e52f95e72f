// The start's second floor: an empty Qt main window with its window area, in a program that links
// Qt Widgets alone (the first floor is the same window inside the program's own executable, which
// loads every library the program loads).

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow empty;
    empty.setCentralWidget(new QMdiArea(&empty));
    empty.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
