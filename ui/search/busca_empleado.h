#pragma once

#include "foundation/ole_variant.h"
#include "ui/search/texto_busqueda.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

class BaseCliente;
class ClientDataSet;
class VelaGrid;

// What sets one employee search dialog apart from another: its texts, whether it searches by name
// ("JUAN+PÉREZ+LÓPEZ"), whether it knows employees transferred to other companies (TABLA other
// than COLABORA: left out without the check box, drawn in grey), whether it has an "&Aceptar"
// button, how it cleans what is typed, the order of its columns and the server search it runs.
struct VarianteBuscaEmpleado final
{
    QString nombreForma = QStringLiteral("BuscaEmpleado_DevEx");
    QString textoBajas = QStringLiteral("Mostrar ba&jas:");
    QString hintBuscar = QStringLiteral("Buscar un empleado");
    QString noHay = QString::fromUtf8("¡ No hay empleados con estos datos !");
    int largoMaximo = 63;
    // The name button, its example and the "+" form of the text.
    bool porNombre = true;
    bool conTransferidos = false;
    // The "&Aceptar" button chooses the row; Enter in the grid does not.
    bool botonAceptar = false;
    // The whole text passes through limpiaTextoBusqueda on every change (else only the last
    // character typed, "+" kept).
    bool limpiaTodo = false;
    // "Nombre(s)" right after "Número" (else after the two surnames).
    bool nombreTrasNumero = true;
    // The server search: by free text, or by the name's parts when partes.porNombre, into ds.
    // Empty: the session's search (setCliente).
    std::function<void(const QString &texto, const PartesBusquedaEmpleado &partes, const OleVariant &empresa,
                       ClientDataSet &ds)>
        busca;
};

// The employee search: the server looks employees up by a free text or by name and surnames
// ("JUAN+PÉREZ+LÓPEZ"), the grid shows the answer, and choosing a row gives its number and
// full name. Inactive employees are shown only on request, and then in red; the cells that hold
// what was searched are underlined on an orange background.
class BuscaEmpleado : public QDialog
{
    Q_OBJECT
public:
    explicit BuscaEmpleado(QWidget *parent = nullptr);
    explicit BuscaEmpleado(VarianteBuscaEmpleado variante, QWidget *parent = nullptr);
    const VarianteBuscaEmpleado &variante() const { return m_variante; }

    void setCliente(BaseCliente *cliente) { m_cliente = cliente; }
    void setLookupDataSet(ClientDataSet *dataSet) { m_dataSet = dataSet; }
    void setEmpresaActual(const OleVariant &empresa) { m_empresa = empresa; }
    void setFiltro(const QString &filtro) { m_filtro = filtro; }
    int numeroEmpleado() const { return m_numero; }
    const QString &nombreEmpleado() const { return m_nombre; }
    bool capturando() const { return m_capturando; }

    QLineEdit *buscarEdit() const { return m_buscarEdit; }
    QPushButton *buscarBtn() const { return m_buscarBtn; }
    QPushButton *busquedaAvanzada() const { return m_avanzada; }
    QCheckBox *mostrarBajas() const { return m_mostrarBajas; }
    // Only with VarianteBuscaEmpleado::botonAceptar; else nullptr.
    QPushButton *aceptar() const { return m_aceptar; }
    VelaGrid *grid() const { return m_grid; }

    // The filter of the answer: the caller's filter and, unless inactive employees are shown, the
    // condition that leaves them out (and, conTransferidos, those of other companies).
    static QString filtroResultado(const QString &filtro, bool mostrarBajas, bool conStatus,
                                   bool conTransferidos = false);
    // A row drawn in red: CB_ACTIVO is not "S" and STATUS is empty or 9.
    static bool esBaja(const QString &activo, const QString &status);
    // The text colour of a row: red for a terminated employee, else (conTransferidos) grey for one
    // of another company; none for the grid's own.
    static std::optional<QColor> colorRenglon(const QString &activo, const QString &status,
                                              const QString &tabla, bool conTransferidos);
    // Whether a cell of the field shows what was searched: the whole text (upper case) in the
    // number, R.F.C. and N.S.S.; in a name or surname also its own part of a name search. An empty
    // text or part marks nothing.
    static bool coincide(const QString &campo, const QString &celda, const QString &buscado,
                         const PartesBusquedaEmpleado &partes);
    // The text and parts of the last search, which the grid marks.
    const QString &textoBuscado() const { return m_buscado; }
    const PartesBusquedaEmpleado &partesBuscadas() const { return m_partes; }

    void buscar();
    void escoge();
    // Ends the run by hiding the dialog, which the program keeps (terminaDialogo).
    void done(int resultado) override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aplicaFiltro();
    void textoCambio(const QString &texto);
    void avanzada();
    void muestraGrid(bool visible);

    void actualizaAceptar();

    VarianteBuscaEmpleado m_variante;
    BaseCliente *m_cliente = nullptr;   // not owned
    ClientDataSet *m_dataSet = nullptr; // not owned
    OleVariant m_empresa;
    QString m_filtro;
    int m_numero = 0;
    QString m_nombre;
    bool m_capturando = true;
    PartesBusquedaEmpleado m_partes;
    QString m_buscado;
    QLineEdit *m_buscarEdit;
    QPushButton *m_buscarBtn;
    QPushButton *m_avanzada;
    QPushButton *m_aceptar = nullptr;
    QCheckBox *m_mostrarBajas;
    QLabel *m_ejemplo;
    QWidget *m_panel;
    VelaGrid *m_grid;
};

// The search over the session's employee lookup data set and company.
bool buscaEmpleado(BaseCliente &cliente, const QString &filtro, QString &numero, QString &nombre);
// The search with the answer in dataSet; true when the user chose an employee whose number is not 0,
// with his number (as text) and full name; both stay as they were otherwise.
bool buscaEmpleadoEnDataSet(BaseCliente &cliente, const QString &filtro, QString &numero, QString &nombre,
                            ClientDataSet &dataSet, const OleVariant &empresa);
// While on, inactive employees are never offered.
void setOcultaBajas(bool ocultar);

} // namespace cardo
