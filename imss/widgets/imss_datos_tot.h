#pragma once

#include "imss/widgets/base_grid_lectura_imss.h"

class QGroupBox;
class QLabel;
class QTabWidget;

namespace cardo {

class CheckTabla;

// "Totales de IMSS": the employer totals of the active registration and IMSS period, the monthly
// IMSS account and summary with the 2009 decree block, and the bimonthly RCV and Infonavit
// accounts. Only the decree values may change, and only in their months; adding is refused.
class ImssDatosTot final : public BaseGridLecturaImss
{
    Q_OBJECT
public:
    explicit ImssDatosTot(DmIMSS &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("IMSSDatosTot"); }

    QGroupBox *grupoDecreto() const { return m_grupoDecreto; }
    CheckTabla *descuento() const { return m_descuento; }
    QWidget *parcialidad() const { return m_parcialidad; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void borrar() override;
    void modificar() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void muestraDecreto20();

    QTabWidget *m_paginas;
    QGroupBox *m_grupoDecreto;
    CheckTabla *m_descuento;
    CheckTabla *m_financiamiento;
    QWidget *m_parcialidad;
    QLabel *m_lblParcialidad;
    bool m_decreto20 = false;
    bool m_parcialidades = false;
};

} // namespace cardo
