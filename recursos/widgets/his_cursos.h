#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_edicion.h"
#include "ui/forms/base_grid_lectura.h"

#include <vector>

class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace cardo {

class DmRecursos;
class VelaDBKeyLookup;
class VelaFecha;
class VelaHora;
class VelaKeyLookup;
class VelaNumero;
class VelaClientDataSet;

// "Historial de Cursos Tomados": the courses the active employee took. A record that comes from a
// training group is changed only through the group.
class HisCursos final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 21;

    explicit HisCursos(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisCursos"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    DmRecursos &m_dm;
    bool m_sumatoria = false;
};

// "Cursos": one course taken by the active employee, with the classification and levels it was
// taken under; read-only when it belongs to a training group.
class EditHisCurso final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditHisCurso(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditHisCurso() override;

    QTabWidget *paginas() const { return m_paginas; }
    VelaDBKeyLookup *curso() const { return m_curso; }

protected:
    void conectaDatos() override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    bool deGrupo() const;
    void muestraRegistro();

    DmRecursos &m_dm;
    QTabWidget *m_paginas;
    VelaDBKeyLookup *m_curso;
    std::vector<QWidget *> m_controles;
    std::vector<std::pair<const char *, VelaDBKeyLookup *>> m_lookups;
};

// "Historial de Cursos Programados": the courses the active employee is due to take; only those
// programmed individually are changed here.
class HisCursosProg final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 215;

    explicit HisCursosProg(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisCursosProg"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    DmRecursos &m_dm;
    bool m_sumatoria = false;
};

// "Cursos Programados": one course programmed for the active employee, due by seniority days or on
// a date.
class EditCurProg final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCurProg(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditCurProg() override;

    QRadioButton *porDias() const { return m_porDias; }
    QRadioButton *porFecha() const { return m_porFecha; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    void habilitaRadios();
    void siguePorDias();

    DmRecursos &m_dm;
    VelaDBKeyLookup *m_curso;
    QRadioButton *m_porDias;
    QRadioButton *m_porFecha;
    QWidget *m_dias;
    QWidget *m_fecha;
};

// "Captura de Cursos": one course taken by many employees at once, saved as a new training group
// with their course records.
class GridCursos final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridCursos(DmRecursos &dm, QWidget *parent = nullptr);
    ~GridCursos() override;

    VelaKeyLookup *curso() const { return m_curso; }
    VelaNumero *duracion() const { return m_duracion; }
    VelaFecha *inicio() const { return m_inicio; }
    VelaFecha *fin() const { return m_fin; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;
    // Stays open while a refused save left the group to fill again.
    bool cierraAlGrabar() const override { return !m_grupoPendiente; }

private:
    void eligeCurso();
    VelaClientDataSet *sesiones() const;
    VelaClientDataSet *registros() const;

    DmRecursos &m_dm;
    VelaKeyLookup *m_curso;
    VelaKeyLookup *m_maestro;
    VelaKeyLookup *m_establecimiento;
    VelaFecha *m_inicio;
    VelaFecha *m_fin;
    VelaNumero *m_duracion;
    QLineEdit *m_revision;
    VelaHora *m_horaInicio;
    VelaHora *m_horaFin;
    VelaNumero *m_cupo;
    QLineEdit *m_lugar;
    QLineEdit *m_comentarios;
    VelaNumero *m_costos[3];
    QString m_cursoElegido;
    bool m_grupoPendiente = false;
};

} // namespace cardo
