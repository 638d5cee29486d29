#pragma once

#include "recursos/widgets/grid_captura_recursos.h"

#include <QStyledItemDelegate>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace cardo {

// Paints a picture in the cells of one column in place of their text: the picture that the
// function gives for the row (a null icon: nothing).
class CeldaImagenDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Imagen = std::function<QIcon(const QModelIndex &)>;
    CeldaImagenDelegate(Imagen imagen, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The image that the cell shows (none: an empty icon).
    QIcon imagen(const QModelIndex &index) const { return m_imagen(index); }
    // The conflict image of a reservation's cell: the warning icon when the server counted
    // conflicts (CONFLICTO above 0), read from the field's value, whose text is never shown.
    static Imagen conflictoReserva();

private:
    Imagen m_imagen;
};

// The grids of one training group: the group's course, teacher and folio above the grid, the
// facts of each grid beside them, the row dialog on a double click or modify.
class BaseSesion : public GridCapturaRecursos
{
    Q_OBJECT
public:
    BaseSesion(DmRecursos &dm, const char *nombre, const char *caption, int ayuda, QWidget *parent);
    ~BaseSesion() override;

    QLabel *curso() const { return m_curso; }
    QLabel *maestro() const { return m_maestro; }
    QLabel *folio() const { return m_folio; }
    void modificar() override;

    // "del  dd/mmm/yy  al  dd/mmm/yy " or the single date when the group lasts one day.
    static QString periodo(DateTime inicio, DateTime fin);

protected:
    // A fact of the group in the header: its caption and the label that shows it.
    QLabel *agregaDato(const char *etiqueta, const char *nombre);
    // The course, teacher and folio of the current group, and the descendant's facts.
    virtual void muestraEncabezado();
    QWidget *barraBotones();

private:
    QLabel *m_curso;
    QLabel *m_maestro;
    QLabel *m_folio;
    QWidget *m_datos;
    QWidget *m_botones = nullptr;
};

// "Inscritos": the employees enrolled in the group, typed by number or added from the candidate
// list; OK warns when they exceed the capacity and saves them anyway.
class Inscritos : public BaseSesion
{
    Q_OBJECT
public:
    explicit Inscritos(DmRecursos &dm, QWidget *parent = nullptr);

    QPushButton *inscribirAlumnos() const { return m_inscribir; }
    QLabel *inscritos() const { return m_inscritos; }
    // Opens the candidate selection and adds what it returns.
    void inscribeAlumnos();

protected:
    Inscritos(DmRecursos &dm, const char *nombre, const char *caption, int ayuda, QWidget *parent);
    void conectaDatos() override;
    void escribirCambios() override;
    void muestraEncabezado() override;
    // The enrolment read again when the grid connects (the evaluations grid reads it before).
    virtual void refrescaInscritos();
    virtual void columnas();

private:
    QLabel *m_periodo;
    QLabel *m_cupo;
    QLabel *m_inscritos;
    QPushButton *m_inscribir;
};

// "Evaluaciones": the three partial evaluations and the final one of each enrolled employee.
class Evaluaciones final : public Inscritos
{
    Q_OBJECT
public:
    explicit Evaluaciones(DmRecursos &dm, QWidget *parent = nullptr);
    bool puedeAgregar() const override { return false; }
    bool puedeBorrar() const override { return false; }

protected:
    void refrescaInscritos() override {}
    void columnas() override;
    void escribirCambios() override;
};

// "Aprobados": the course records of the group's approved employees; when the list is empty it is
// proposed from the enrolment under the conditions the user gives.
class Aprobados final : public BaseSesion
{
    Q_OBJECT
public:
    explicit Aprobados(DmRecursos &dm, QWidget *parent = nullptr);
    QLabel *aprobados() const { return m_aprobados; }

protected:
    void conectaDatos() override;
    void muestraEncabezado() override;

private:
    QLabel *m_inscritos;
    QLabel *m_aprobados;
    QLabel *m_periodo;
};

// "Lista de Asistencia": who attended one reservation of the group, and their scores there. A
// click or the space bar on "Asistió" turns it; the buttons mark everybody or nobody.
class ListaAsistencia final : public BaseSesion
{
    Q_OBJECT
public:
    explicit ListaAsistencia(DmRecursos &dm, QWidget *parent = nullptr);
    bool puedeAgregar() const override { return false; }
    bool puedeBorrar() const override { return false; }
    bool hayCambios() const override;

    QComboBox *reservas() const { return m_reservas; }
    QPushButton *todosAsistieron() const { return m_todos; }
    QPushButton *nadieAsistio() const { return m_nadie; }
    QPushButton *actualizarLista() const { return m_actualizar; }
    // Turns "Asistió" of the current row.
    void cambiaAsistencia();
    // Every row to "S" (true) or to "N".
    void marcaTodos(bool asistieron);

protected:
    void conectaDatos() override;
    void muestraEncabezado() override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void cargaLista(bool refrescar);

    QLabel *m_inscritos;
    QComboBox *m_reservas;
    QPushButton *m_todos;
    QPushButton *m_nadie;
    QPushButton *m_actualizar;
    bool m_marcados = false;
};

// "Reservaciones de sesión": the classroom reservations of the group, each edited in its dialog;
// a reservation in conflict with another shows the warning picture.
class GridReservacionesSesion final : public BaseSesion
{
    Q_OBJECT
public:
    explicit GridReservacionesSesion(DmRecursos &dm, QWidget *parent = nullptr);
    void agregar() override;
    void modificar() override;

protected:
    void conectaDatos() override;
    void muestraEncabezado() override;

private:
    QLabel *m_inscritos;
    QLabel *m_periodo;
};

} // namespace cardo
