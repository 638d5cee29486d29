#pragma once

#include "ui/forms/base_edicion.h"

#include <QPointer>

#include <array>

class QCheckBox;
class QLabel;
class QTabWidget;

namespace cardo {

class CheckTabla;
class DmRecursos;
class EditMovtoKardexDlg;
class VelaDBFecha;
class VelaDBKeyLookup;
class VelaDBNumero;

// "Edición de Plaza": one position of the org chart, its job, code, description, boss, holder and
// validity above the tabs of its general data, hiring data, org levels and salary. Positions are
// not added or deleted here. In plazas mode, a change that touches the holder (a new holder, or a
// change of job, shift, level or, for a holder without tabulated salary, classification of a held
// position) asks the date from which it applies; leaving that question sends nothing and undoes
// the change.
class EditPlaza final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 375;
    static constexpr int kAyuda = 256000;
    static constexpr int kNiveles = 9;

    explicit EditPlaza(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditPlaza() override;

    // Whether the change asks for an effective date.
    bool requiereFechaVigor() const;

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeImprimir(QString &mensaje) const override;
    void habilitaControles() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    QString texto(const char *campo) const;
    int entero(const char *campo) const;
    void recuerdaValores();
    void venceClick();
    void tabuladorClick(bool conMensaje);
    void puestoValido();
    void asignarOtroTitular();
    bool usaPlazas() const;

    DmRecursos &m_dm;
    QTabWidget *m_paginas;
    VelaDBKeyLookup *m_puesto;
    VelaDBKeyLookup *m_reporta;
    VelaDBKeyLookup *m_titular;
    QLabel *m_titularLbl;
    QCheckBox *m_vence;
    VelaDBFecha *m_fin;
    CheckTabla *m_autoSal;
    VelaDBNumero *m_salario;
    QLabel *m_salarioLbl;
    VelaDBKeyLookup *m_nivel0;
    QLabel *m_nivel0Lbl;
    QWidget *m_asignar;
    std::array<VelaDBKeyLookup *, kNiveles> m_niveles{};
    std::array<QLabel *, kNiveles> m_nivelesLbl{};
    QString m_clasifi;
    std::array<QString, 12> m_oldValues;
    int m_oldEmpleado = 0;
    QPointer<EditMovtoKardexDlg> m_fechaVigor;
};

// Opens the position dialog over the plaza current in cdsPlazas (one kept for the module's life).
void abreEditPlaza(DmRecursos &dm);
void liberaEditPlaza();

} // namespace cardo
