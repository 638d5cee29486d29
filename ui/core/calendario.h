#pragma once

#include "foundation/date_time.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace cardo {

// The month calendar from which a date edit takes a date: the chosen date as a long text on
// top, a grid of the month's days (Sunday first) in the middle, and the year, the month and the
// OK and Cancel buttons at the bottom. A click on a day chooses it, a double click accepts it.
// One form serves the whole program (see escogeFecha); closing it only hides it.
class Calendario final : public QDialog
{
    Q_OBJECT
public:
    explicit Calendario(QWidget *parent = nullptr);

    DateTime fecha() const { return m_fecha; }
    // Shows the date: its year, its month and its day selected in the grid.
    void setFecha(DateTime fecha);
    // OK becomes the default button and takes the focus.
    void init();

    // The grid position, counted row by row seven to a row, of day 1 of the shown month.
    int startPos() const { return m_startPos; }

    void accept() override;
    void reject() override;

private:
    void llenaDias(int year, int month);
    void seleccionaDia(int day);
    void alEscogerCelda(int row, int column);
    void alCambiarMes(int index);
    void alCambiarAnio();

    QLabel *m_panelFecha;
    QTableWidget *m_grid;
    QLabel *m_yearLbl;
    QSpinBox *m_yearValue;
    QLabel *m_monthLbl;
    QComboBox *m_monthValue;
    QPushButton *m_ok;
    QPushButton *m_cancelar;
    DateTime m_fecha;
    bool m_changing = false;
    int m_startPos = 0;
};

// The grid of a month's days: seven columns of the given width, a header row with the short day
// names (Sunday first) and six rows of days, without headers or scroll bars, one cell selected
// at a time.
QTableWidget *creaGridMes(QWidget *parent, int ancho, int alto);

// Shows the calendar on the date (on the default calendar date when it is empty). True, and the
// date replaced, when the user closes it with OK on a date that is not empty.
bool escogeFecha(DateTime &fecha);
// The date the calendar shows for an empty date; the main window sets it to the system date.
void setFechaDefaultCalendario(DateTime fecha);
DateTime fechaDefaultCalendario();
// The program's one calendar form (created on first use).
Calendario &calendarioActual();

} // namespace cardo
