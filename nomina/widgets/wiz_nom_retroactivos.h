#pragma once

#include "nomina/widgets/wizards_anuales.h"

class QListWidget;

namespace cardo {

class VelaFecha;

// "Calcular Retroactivos" (process 81): the chosen concepts of a range of past periods (of one
// year, and optionally of a range of an additional year) recalculated with the new salary, the
// difference paid in the active payroll under one concept.
class WizNomRetroactivos final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomRetroactivos(const ContextoWizardsAnuales &contexto, QWidget *parent = nullptr);

    QWidget *paginaRango() const { return m_paginaRango; }
    QWidget *paginaConceptos() const { return m_paginaConceptos; }
    VelaFecha *nuevoSalario() const { return m_nuevoSalario; }
    QSpinBox *anio() const { return m_anio; }
    VelaKeyLookup *desde() const { return m_desde; }
    VelaKeyLookup *hasta() const { return m_hasta; }
    QCheckBox *incluirAnio() const { return m_incluir; }
    QSpinBox *anioAd() const { return m_anioAd; }
    VelaKeyLookup *desdeAd() const { return m_desdeAd; }
    VelaKeyLookup *hastaAd() const { return m_hastaAd; }
    QListWidget *listaConceptos() const { return m_lista; }
    QLineEdit *globalRetroactivo() const { return m_global; }
    VelaKeyLookup *concepto() const { return m_concepto; }
    QComboBox *existeConcepto() const { return m_existe; }

    // The concepts numbered 999 or below in ascending number, "n = description", checked when their
    // number is one of the remembered comma list's (entries compared as integers, one that is not
    // a number counting as 0).
    static void llenaListaConceptos(QListWidget &lista, ClientDataSet &conceptos, const QString &recordada);

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    void cargaAdicional();
    void habilitaAdicional();
    bool revisaRango(QSpinBox *anio, VelaKeyLookup *desde, VelaKeyLookup *hasta, bool principal);
    QString nombreTipo() const;

    ContextoWizardsAnuales m_contexto;
    QWidget *m_paginaRango;
    QWidget *m_paginaConceptos;
    VelaFecha *m_nuevoSalario;
    QSpinBox *m_anio;
    VelaKeyLookup *m_desde;
    VelaKeyLookup *m_hasta;
    QCheckBox *m_incluir;
    QSpinBox *m_anioAd;
    VelaKeyLookup *m_desdeAd;
    VelaKeyLookup *m_hastaAd;
    std::vector<QWidget *> m_adicionales;
    QListWidget *m_lista;
    QLineEdit *m_global;
    VelaKeyLookup *m_concepto;
    QComboBox *m_existe;
};

} // namespace cardo
