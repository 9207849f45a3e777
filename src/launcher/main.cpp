// Entry of DeRiza. Until the start-up and main windows land this shows an empty main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Mirvane");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
