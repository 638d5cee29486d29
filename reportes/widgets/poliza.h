#pragma once

#include "reportes/widgets/base_reportes.h"
#include "reportes/widgets/corrida_listado.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

class ClientDataSet;
class ConfigurarPoliza;
class ListaConceptos;
class VelaDbGrid;
class VelaLookupDataSet;

// What the journal editors ask of the rest of the program beyond the common editor's services.
struct ServiciosPoliza final
{
    // The payroll concepts lookup (CO_NUMERO, CO_DESCRIP, CO_TIPO, CO_SUB_CTA), connected.
    std::function<ClientDataSet *()> conceptos;
    // The concept search: true with the chosen number.
    std::function<bool(QString &numero)> buscaConcepto;
    // The lookup table of an entity, for the groups' codes; null when it is none.
    std::function<VelaLookupDataSet *(int entidad)> lookup;
    // The account structure kept in the settings store.
    std::function<QString()> leeEstructura;
    std::function<void(const QString &)> grabaEstructura;
    // The open and save dialogs of the account maps: true with the chosen file.
    std::function<bool(bool guardar, QString &archivo)> escogeArchivoCuentas;
    // What the journal's run ("Preliminar") reads of the session and the machine.
    ContextoCorridaListado corrida;
};

// The common journal editor: the header page with the main table, the account rows of the
// report's items in an editable grid ("Cuentas"), the groups (the orders page, "Grupos") and the
// filters. While it is open the items hold only the account rows (CR_TIPO 0); the groups and
// filters live in the lists and are written back on saving. Keys in the grid: Shift+Insert adds
// an account, Shift+Delete deletes it, Ctrl+Insert edits it, Ctrl+P prints the grid, Down on the
// last row appends one, "A"/"C" in "Tipo Cuenta" set credit or debit, Enter moves on.
class PolizaBase : public BaseReportes
{
    Q_OBJECT
public:
    ~PolizaBase() override;

    VelaDbGrid *grid() const { return m_grid; }
    QComboBox *tablaPrincipal() const { return m_entidad; }
    // Shift+Delete: asks and deletes the current account.
    virtual void borraCuenta();
    void agregaCuenta();
    void imprimeCuentas();

protected:
    PolizaBase(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosPoliza poliza,
               const QString &indice, QWidget *parent);

    void cargaDefinicion(ClientDataSet &items) override;
    void grabaItems(ClientDataSet &items, int reporte) override;
    void grabaControles() override;
    PaginaEditor paginaInicial() const override { return PaginaEditor::peCampos; }
    // "Imprimir" prints the accounts' grid (or the editor's page); "Preliminar" previews the
    // journal of the rows that its filters choose.
    void ejecutaReporte(int pantalla) override;
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The grid's columns: field and caption, in order.
    virtual std::vector<std::pair<QString, QString>> columnas() const = 0;
    // The items' filter while the editor is open.
    virtual QString filtroCuentas() const;
    void aplicaFiltro();
    virtual void despuesDeBorrar() {}
    virtual QString mensajeBorrar() const;
    void muestraColumnas();
    void restauraCampos();

    ServiciosPoliza m_poliza;
    QString m_indice;
    QWidget *m_barraCuentas;

private:
    void cambiaTablaPrincipal(int kind);
    bool siguienteCuenta();
    void asignaTipoCuenta(int tipo);

    VelaDbGrid *m_grid;
    QComboBox *m_entidad;
    int m_entidadActual = 0;
    QString m_indiceAnterior;
    std::map<QString, std::pair<bool, QString>> m_camposAntes;
};

// The journal with free accounts: debit/credit and text filters over the accounts, their count,
// and "Configurar Cuentas", which generates them from sub-accounts.
class Poliza final : public PolizaBase
{
    Q_OBJECT
public:
    Poliza(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosPoliza poliza,
           QWidget *parent = nullptr);
    ~Poliza() override;

    void configuraCuentas();
    QButtonGroup *tipoCuenta() const { return m_tipoCuenta; }
    QGroupBox *filtraCuenta() const { return m_filtraCuenta; }
    QGroupBox *filtraFormula() const { return m_filtraFormula; }
    QComboBox *tipoFiltroCuenta() const { return m_tipoFiltroCuenta; }
    QComboBox *tipoFiltroFormula() const { return m_tipoFiltroFormula; }
    QLineEdit *valorCuenta() const { return m_valorCuenta; }
    QLineEdit *valorFormula() const { return m_valorFormula; }
    QLabel *totalCuentas() const { return m_total; }
    ConfigurarPoliza *configurador() const { return m_configurar.get(); }

protected:
    std::vector<std::pair<QString, QString>> columnas() const override;
    QString filtroCuentas() const override;
    void cargaListas() override;
    void despuesDeBorrar() override;

private:
    void actualizaFiltros();

    QButtonGroup *m_tipoCuenta;
    QGroupBox *m_filtraCuenta;
    QGroupBox *m_filtraFormula;
    QComboBox *m_tipoFiltroCuenta;
    QComboBox *m_tipoFiltroFormula;
    QLineEdit *m_valorCuenta;
    QLineEdit *m_valorFormula;
    QLabel *m_total;
    QString m_filtroTipo;
    QString m_filtroCuenta;
    QString m_filtroFormula;
    std::unique_ptr<ConfigurarPoliza> m_configurar;
};

// The journal by concept: one account per payroll concept, its description beside it, the
// concepts imported by type, and no groups page.
class PolizaConcepto final : public PolizaBase
{
    Q_OBJECT
public:
    PolizaConcepto(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosPoliza poliza,
                   QWidget *parent = nullptr);
    ~PolizaConcepto() override;

    // "Importar Catálogo de Conceptos de Cardo": the concept types dialog, then the concepts of
    // the chosen types that have no row yet.
    void importaConceptos();
    void buscaConcepto();
    void editaFormulaCuenta();
    ListaConceptos *listaConceptos() const { return m_lista.get(); }

protected:
    std::vector<std::pair<QString, QString>> columnas() const override;
    void cargaDefinicion(ClientDataSet &items) override;
    QString mensajeBorrar() const override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<ListaConceptos> m_lista;
};

} // namespace cardo
