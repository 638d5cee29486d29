#pragma once

#include "ui/forms/base_edicion.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace cardo {

class DmCafeteria;
class VelaDBHora;
class VelaDBKeyCombo;
class VelaDBNumero;

// "Comidas Diarias": one meal of the active employee on the attendance date. The choice "Comidas"
// (consumed or authorised extras, not read from the row) zeroes the other count and enables its
// edits; until the first choice every count is enabled.
class EditCafDiarias final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCafDiarias(DmCafeteria &dm, QWidget *parent = nullptr);
    QRadioButton *consumidas() const { return m_consumidas; }
    QRadioButton *extras() const { return m_extras; }
    VelaDBNumero *comidas() const { return m_comidas; }
    VelaDBNumero *extrasAutorizadas() const { return m_extrasAutorizadas; }
    QCheckBox *tiempoExtra() const { return m_tiempoExtra; }
    VelaDBKeyCombo *estacion() const { return m_estacion; }

protected:
    void conectaDatos() override;

private:
    void eligeComidas(bool consumidas);

    DmCafeteria &m_dm;
    QRadioButton *m_consumidas;
    QRadioButton *m_extras;
    VelaDBNumero *m_comidas;
    VelaDBNumero *m_extrasAutorizadas;
    QCheckBox *m_tiempoExtra;
    VelaDBKeyCombo *m_estacion;
};

// "Invitaciones": one invitation of the inviter shown.
class EditCafInvita final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCafInvita(DmCafeteria &dm, QWidget *parent = nullptr);
    QLabel *invitador() const { return m_invitador; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void muestraInvitador();

    DmCafeteria &m_dm;
    QLabel *m_invitador;
};

// "Checada Diaria": one gatehouse punch of the active employee; the punctual buttons write the entry
// or exit time of the employee's schedule on the punch's day.
class EditCasDiarias final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCasDiarias(DmCafeteria &dm, QWidget *parent = nullptr);
    QRadioButton *entrada() const { return m_entrada; }
    QRadioButton *salida() const { return m_salida; }
    QToolButton *puntual(int tipo) const { return tipo == 0 ? m_entradaPuntual : m_salidaPuntual; }
    QLabel *regla() const { return m_regla; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void muestraTipo();
    void eligeTipo(bool entrada);
    void ponPuntual(int tipo);

    DmCafeteria &m_dm;
    QRadioButton *m_entrada;
    QRadioButton *m_salida;
    QToolButton *m_entradaPuntual;
    QToolButton *m_salidaPuntual;
    QLabel *m_regla;
};

} // namespace cardo
