#pragma once

#include "ui/forms/base_edicion.h"

class QGroupBox;
class QLabel;

namespace cardo {

class CheckTabla;
class DmIMSS;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaDBNumero;

// "Totales de IMSS": the edit of the 2009 decree values of the employer totals (the 20 % discount
// and its financing in May and June, the instalment from June to November). Nothing else of the
// totals can change here: adding and deleting are refused.
class EditImssDatosTot final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditImssDatosTot(DmIMSS &dm, QWidget *parent = nullptr);

    QGroupBox *grupoDecreto() const { return m_grupo; }
    CheckTabla *descuento() const { return m_descuento; }
    CheckTabla *financiamiento() const { return m_financiamiento; }
    VelaDBNumero *parcialidad() const { return m_parcialidad; }
    QLabel *etiquetaParcialidad() const { return m_lblParcialidad; }

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    DmIMSS &m_dm;
    QGroupBox *m_grupo;
    CheckTabla *m_descuento;
    CheckTabla *m_financiamiento;
    VelaDBNumero *m_parcialidad;
    QLabel *m_lblParcialidad;
};

// "Pago de IMSS Nuevo": a new employer totals record for a registration, year, month and type;
// after it is saved those become the session's active month, year and type.
class ImssPagoNuevo final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit ImssPagoNuevo(DmIMSS &dm, QWidget *parent = nullptr);

protected:
    void conectaDatos() override;
    void escribirCambios() override;

private:
    DmIMSS &m_dm;
    VelaDBKeyLookup *m_patron;
    VelaDBKeyCombo *m_year;
    VelaDBKeyCombo *m_mes;
    VelaDBKeyCombo *m_tipo;
};

// Installs the module's dialogs as the ones DmIMSS opens, and frees them.
void instalaDialogosImss(DmIMSS &dm);
void liberaDialogosImss();

} // namespace cardo
