#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_lectura.h"

#include <array>

class QPushButton;

namespace cardo {

class DmRecursos;
class VelaDBKeyLookup;
class VelaDBNumero;
class VelaFecha;
class VelaKeyLookup;

// The five operations on the current training group, as the groups screen and the group dialog
// both offer them: enrolment, attendance list, approved list, reservations and evaluations.
struct BotonesSesion final
{
    enum Boton { Inscripciones, Asistencia, Aprobados, Reservaciones, Evaluaciones, Cuantos };
    std::array<QPushButton *, Cuantos> botones{};

    // Makes the buttons in the layout's widget, each running its operation of the module.
    void crea(DmRecursos &dm, QWidget *padre, const std::array<const char *, Cuantos> &captions,
              const std::array<const char *, Cuantos> &hints);
    // All on or off; the attendance list also needs an enrolled employee in the current group.
    void habilita(DmRecursos &dm, bool activos);
};

// "Grupos": the training groups of a date range, optionally of one course and one teacher, with
// their enrolled and approved counts and the operations of the current group.
class Sesiones final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 395;

    explicit Sesiones(DmRecursos &dm, QWidget *parent = nullptr);
    ~Sesiones() override;
    static QString clase() { return QStringLiteral("Sesiones"); }

    VelaFecha *fechaInicial() const { return m_inicio; }
    VelaFecha *fechaFinal() const { return m_fin; }
    VelaKeyLookup *curso() const { return m_curso; }
    VelaKeyLookup *maestro() const { return m_maestro; }
    QPushButton *aplicarFiltros() const { return m_aplicar; }
    QPushButton *boton(BotonesSesion::Boton b) const { return m_botones.botones[b]; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    void enlaza();
    void actualizaBotones();

    DmRecursos &m_dm;
    VelaFecha *m_inicio;
    VelaFecha *m_fin;
    VelaKeyLookup *m_curso;
    VelaKeyLookup *m_maestro;
    QPushButton *m_aplicar;
    BotonesSesion m_botones;
    bool m_sumatoria = false;
};

// "Grupo": one training group. Choosing another course brings its hours, teacher, revision and
// costs; OK asks before saving a group without duration or without a teacher.
class EditSesion final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditSesion(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditSesion() override;

    QPushButton *boton(BotonesSesion::Boton b) const { return m_botones.botones[b]; }
    VelaDBKeyLookup *curso() const { return m_curso; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;

private:
    void actualiza();

    DmRecursos &m_dm;
    VelaDBKeyLookup *m_curso;
    VelaDBKeyLookup *m_maestro;
    VelaDBKeyLookup *m_establecimiento;
    BotonesSesion m_botones;
};

} // namespace cardo
