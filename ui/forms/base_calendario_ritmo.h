#pragma once

#include "foundation/date_time.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace cardo {

// What one day of the month holds: its kind (-1 none, 0 working day, 1 Saturday, 2 rest day,
// 3 vacation) and the schedule code its cell shows after the day number.
struct DiaCalendario final
{
    int status = -1;
    QString horario;
};

// The month calendar of a shift, an employee or a vacation: one month as a grid of seven columns
// (Sunday first), each day coloured by its kind and labelled with its day number and schedule
// code, a legend of the kinds, month and year navigation between 1899 and 2050, and a status bar
// with the selected date, its kind and the description of its schedule. Descendants say what
// each day holds (asignaDia); the status bar takes the schedule from the day itself, so a code
// of any length finds its description.
class BaseCalendarioRitmo : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPrimerAnio = 1899;
    static constexpr int kUltimoAnio = 2050;
    // The item data role under which a day cell keeps its DiaCalendario's kind and schedule.
    static constexpr int kStatusRole = Qt::UserRole + 1;
    static constexpr int kHorarioRole = Qt::UserRole + 2;

    explicit BaseCalendarioRitmo(QWidget *parent = nullptr);

    DateTime fecha() const { return m_fecha; }
    // Shows the date's month (filling it when the month or the year changes) and selects its day.
    void asignaFecha(DateTime fecha);
    // OK becomes the default button and the active control.
    void init();

    // The month shown, 0 to 11, and the year; -1 before the first date.
    int actualMonthValue() const { return m_actualMonth; }
    int actualYearValue() const { return m_actualYear; }
    // The grid position (row × 7 + column) of day 1 of the shown month.
    int startPos() const { return m_startPos; }

    // The description of a schedule code for the status bar; without it the panel stays empty.
    void setDescripcionHorario(std::function<QString(const QString &)> descripcion);

    // The colour of a day's kind.
    static QColor colorStatus(int status);
    // The status bar's panel texts.
    QString textoPanel(int panel) const;

    void mesSiguiente();
    void mesAnterior();
    void anioSiguiente();
    void anioAnterior();

protected:
    // Fills every cell of the shown month.
    virtual void llenaCalendario();
    // Selects the day of the shown month and updates the status bar.
    virtual void seleccionaDia(int dia);
    // What a day of the shown month holds.
    virtual DiaCalendario asignaDia(DateTime fecha) = 0;

    QLabel *panelSuperior() const { return m_panelSuperior; }
    QTableWidget *grid() const { return m_grid; }
    // Adds a panel of the given width to the status bar; returns its number.
    int agregaPanel(int ancho);
    void setTextoPanel(int panel, const QString &texto);
    // The legend entry of the kind "Ninguno" (hidden or relabelled by descendants).
    QLabel *lblNinguno() const { return m_lblNinguno; }
    QFrame *panelShowNinguno() const { return m_panelShowNinguno; }

private:
    enum class PasoAnio { Fija, Atras, Adelante };
    void pasoAnio(PasoAnio paso, int desde);
    void alEscribirAnio(const QString &texto);
    void alEscogerCelda(int row, int column);
    void habilitaNavegacion(bool habilita);

    QLabel *m_panelSuperior;
    QTableWidget *m_grid;
    QLabel *m_lblNinguno;
    QFrame *m_panelShowNinguno;
    QToolButton *m_btnYearBefore;
    QLineEdit *m_yearValue;
    QToolButton *m_btnYearNext;
    QToolButton *m_btnMonthBefore;
    QLineEdit *m_monthValue;
    QToolButton *m_btnMonthNext;
    QPushButton *m_ok;
    QWidget *m_statusBar;
    std::vector<QLabel *> m_paneles;
    std::function<QString(const QString &)> m_descripcionHorario;
    DateTime m_fecha;
    bool m_changing = false;
    int m_startPos = 0;
    int m_actualMonth = -1;
    int m_actualYear = -1;
};

} // namespace cardo
