#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QKeyEvent;
class QTableWidget;

namespace cardo {

class ConsultaProcesos;

// The viewer of one run's process log: the run's header (start, end, duration, folio, users,
// status, items, last employee, progress, parameters) over the grid of its log lines, errors in
// red. It shows the current row of the process list and the log lines as they were read.
class LogShow : public QDialog
{
    Q_OBJECT
public:
    LogShow(ConsultaProcesos &consultas, int proceso, QWidget *parent = nullptr);

    int proceso() const { return m_proceso; }
    QTableWidget *grid() const { return m_grid; }
    // The log as a text file: the header, then each line with its detail; CR LF line ends in the
    // workstation's ANSI code page.
    void exportaTexto(const QString &archivo) const;
    // "Exportar": asks for the file (proposed after the caption, in the program's folder), writes
    // the log there, then offers to open it. A cancelled dialog writes nothing.
    void exporta();
    // Asks, then prints the log lines as a listing (errors in red).
    void imprime();
    // Whether the user may print and export the log.
    void setPuedeImprimir(bool value);
    // A double click on a line, or Enter in the grid, shows the line's whole message.
    void muestraDetalle(int renglon);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void llena();
    QLineEdit *campo(const char *nombre);

    ConsultaProcesos &m_consultas;
    int m_proceso;
    QTableWidget *m_grid = nullptr;
    QLabel *m_maximoLbl = nullptr;
    QPlainTextEdit *m_parametros = nullptr;
    QPushButton *m_imprimir = nullptr;
    QPushButton *m_exportar = nullptr;
};

} // namespace cardo
