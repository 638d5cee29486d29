#pragma once

#include "settings/widgets/base_global.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace cardo {

class VelaKeyCombo;
class VelaNumero;
class VelaRadioGroup;

// The social-security settings: IMSS formulas, the SUA link files, INFONAVIT amortisation and
// reconciliation, and the IMSS reconciler's INFONAVIT credits.
class GlobalImss final : public BaseGlobal
{
    Q_OBJECT
public:
    // The concept search: the chosen concept's number, or none when the user gave up.
    using BuscaConcepto = std::function<std::optional<int>(int actual)>;

    GlobalImss(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    void setBuscaConcepto(BuscaConcepto busca) { m_buscaConcepto = std::move(busca); }
    // Appends the chosen concept to the list of INFONAVIT concepts.
    void agregaConcepto();
    void okClick() override;

protected:
    void formShow() override;

private:
    void reglaAmortizacion();
    void reglaTope();
    void reglaCreditos();
    void buscaArchivo(QLineEdit *edit, const QString &titulo);

    BuscaConcepto m_buscaConcepto;
    QCheckBox *m_usarAcumulado = nullptr;      // 203
    QWidget *m_conceptoAmortizacion = nullptr; // 204
    QWidget *m_etiquetaAmortizacion = nullptr;
    VelaNumero *m_tope = nullptr;           // 70
    VelaRadioGroup *m_tipoTope = nullptr;   // 326
    QCheckBox *m_fechaAutomatica = nullptr; // 332
    QWidget *m_grupoCreditos = nullptr;
    VelaKeyCombo *m_inicioAmortizacion = nullptr; // 159
    VelaKeyCombo *m_descuentoObrero = nullptr;    // 340
    QLineEdit *m_conceptos = nullptr;             // 230
    QLineEdit *m_creditoUma = nullptr;            // 327
    QTabWidget *m_paginas = nullptr;
};

} // namespace cardo
