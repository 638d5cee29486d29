#pragma once

#include "foundation/client_data_set.h"
#include "nomina/widgets/wizards_anuales.h"

#include <array>

class QAbstractItemView;
class QLineEdit;
class QTableWidget;

namespace cardo {

class VelaFecha;
class VelaGrid;
class VelaKeyCombo;
class VelaKeyLookup;
class VelaNumero;

// "Calcular Salario Neto/Bruto" (process 29): the gross salary of a net one or the net of a gross
// one, asked of the server synchronously as often as wanted, shown as monthly amounts per period
// kind. Only a calculation that succeeded changes the table, the summary and what prints: a
// failed one leaves the previous result, and printing prints the amounts computed, not the
// cells' texts.
class WizNomSalNetoBruto final : public CxBaseWizard
{
    Q_OBJECT
public:
    explicit WizNomSalNetoBruto(const ContextoWizardsAnuales &contexto, QWidget *parent = nullptr);
    ~WizNomSalNetoBruto() override;

    QWidget *paginaResultados() const { return m_resultados; }
    QRadioButton *calculaBruto() const { return m_bruto; }
    QRadioButton *calculaNeto() const { return m_neto; }
    VelaNumero *salario() const { return m_salario; }
    QLabel *etiquetaSalario() const { return m_etiquetaSalario; }
    VelaKeyCombo *periodo() const { return m_periodo; }
    QLineEdit *otrasPercepciones() const { return m_otras; }
    QTableWidget *tabla() const { return m_tabla; }
    QLabel *salarioMinimo() const { return m_salMin; }
    QLabel *factorIntegracion() const { return m_factor; }
    QLabel *salarioIntegrado() const { return m_integrado; }
    QPushButton *calcular() const { return m_calcular; }
    QPushButton *imprimir() const { return m_imprimir; }
    QPushButton *exportar() const { return m_exportar; }
    ClientDataSet &resultados() { return m_cdsResultados; }
    // The amount of a period kind (row 1 to 6) from a monthly amount, rounded to 2 decimals.
    static double montoPeriodo(double mensual, int renglon);
    // The cell text: "%14.2n".
    static QString textoCelda(double monto);
    // Fills the parameters and asks the server; false when the call failed (nothing changes then).
    bool calcula();
    // Fills cdsResultados from the last result and prints it.
    void imprime();
    void exporta();
    // The results table as the data set that printing and exporting send; false without a result.
    bool llenaResultados();

protected:
    void showEvent(QShowEvent *event) override;
    bool ejecutarWizard() override { return false; }

private:
    void beforeMove(int &iNewPage, bool &canMove);
    void aplicaDireccion();
    void limpiaResultados();
    void cargaLista(VelaParams &p) const;
    void cargaDescripciones();

    ContextoWizardsAnuales m_contexto;
    QWidget *m_resultados;
    QRadioButton *m_bruto;
    QRadioButton *m_neto;
    QLabel *m_etiquetaSalario;
    VelaNumero *m_salario;
    VelaKeyCombo *m_periodo;
    VelaKeyLookup *m_prestaciones;
    QComboBox *m_zona;
    VelaNumero *m_antiguedad;
    QLineEdit *m_otras;
    VelaFecha *m_fecha;
    VelaNumero *m_redondeo;
    VelaNumero *m_subsidio;
    QLabel *m_salMin;
    QLabel *m_factor;
    QLabel *m_integrado;
    QTableWidget *m_tabla;
    QPushButton *m_calcular;
    QPushButton *m_imprimir;
    QPushButton *m_exportar;
    ClientDataSet m_cdsResultados;
    VelaGrid *m_grid;
    // The last successful result: the monthly amounts (gross, other, ISPT, IMSS, net).
    std::array<double, 5> m_mensuales = {};
    bool m_hayResultado = false;
};

} // namespace cardo
