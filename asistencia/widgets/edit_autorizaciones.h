#pragma once

#include "ui/forms/base_asistencia.h"

class QLabel;

namespace cardo {

class DmAsistencia;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaDBNumero;
class VelaNumero;

// "Autorización de Horas Extras y Permisos": one authorization of the attendance date, its kind,
// hours (also in minutes) and motive, and with approval on its approved hours. The motive lookup
// offers the motives of the row's kind and those of every kind; the employee is typed only on a
// new row; an approved row is the approver's once approval is on.
class EditAutorizaciones final : public BaseAsisEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20221;
    EditAutorizaciones(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent = nullptr);
    ~EditAutorizaciones() override;

    QWidget *empleado() const { return m_empleado; }
    VelaDBKeyCombo *tipo() const { return m_tipo; }
    VelaDBNumero *horas() const { return m_horas; }
    VelaNumero *minutos() const { return m_minutos; }
    VelaDBKeyLookup *motivo() const { return m_motivo; }
    VelaDBNumero *aprobadas() const { return m_aprobadas; }

    void accept() override;

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    bool aprobada() const;
    void filtraMotivos();
    void muestraMinutos();
    void tomaMinutos();
    void habilitaCaptura();

    DmAsistencia &m_dm;
    QWidget *m_empleado;
    VelaDBKeyCombo *m_tipo;
    VelaDBNumero *m_horas;
    VelaNumero *m_minutos;
    VelaDBKeyLookup *m_motivo;
    VelaDBNumero *m_aprobadas;
    QLabel *m_aprobadasTitulo;
    QLabel *m_aprobadasPor;
    QWidget *m_usuarioOk;
};

} // namespace cardo
