#pragma once

#include "foundation/ole_variant.h"
#include "process/widgets/wiz_nom_base.h"

#include <functional>

class QLabel;

namespace cardo {

class ClientDataSet;
class VelaKeyLookup;
class VelaLookupDataSet;

// What the journal wizard reads of the report catalogue: the lookup of the journal formats and the
// filter items of one of them, already turned into conditions by the report query.
struct FormatosPoliza
{
    // The report lookup with at least RE_CODIGO, RE_NOMBRE, RE_TIPO, RE_ENTIDAD, QU_FILTRO and
    // RE_FILTRO; not owned.
    std::function<ClientDataSet *()> reportes;
    // The filter items of a report as [SQL condition, Boolean, entity] from index 1; Null when it
    // has none.
    std::function<OleVariant(int reporte)> filtros;
};

// "Generar Póliza Contable" (process 21): the journal of the active period from the format that
// the chosen journal type names; the format's condition, filter and filter items go with the run.
class WizNomPoliza final : public WizNomBase
{
    Q_OBJECT
public:
    WizNomPoliza(const ContextoWizardNomina &contexto, VelaLookupDataSet *tiposPoliza,
                 FormatosPoliza formatos, QWidget *parent = nullptr);

    VelaKeyLookup *tipoPoliza() const { return m_tipo; }
    QLineEdit *rangoNominas() const { return m_rango; }
    QPushButton *buscaPeriodo() const { return m_buscaPeriodo; }
    QLabel *etiquetaRango() const { return m_etiquetaRango; }
    int formato() const { return m_formato; }
    // The search of payroll periods; false when cancelled.
    void setBuscaPeriodo(std::function<bool(int &numero)> busca) { m_busca = std::move(busca); }

    static constexpr int kGlobalTipoPoliza = 2006;
    static constexpr int kEntidadRango = 50;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    // The format row of the report lookup, or nullptr when it is not there.
    ClientDataSet *posicionaFormato() const;
    int entidadFormato() const;
    void tomaFormato();

    VelaLookupDataSet *m_tipos;
    FormatosPoliza m_formatos;
    std::function<bool(int &)> m_busca;
    VelaKeyLookup *m_tipo;
    QLabel *m_etiquetaRango;
    QLineEdit *m_rango;
    QPushButton *m_buscaPeriodo;
    int m_formato = 0;
};

} // namespace cardo
