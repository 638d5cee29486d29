#pragma once

#include "foundation/ole_variant.h"
#include "ui/search/texto_busqueda.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

class BaseCliente;
class ClientDataSet;
class VelaGrid;

// The employee search: the server looks employees up by a free text or by name and surnames
// ("JUAN+PÉREZ+LÓPEZ"), the grid shows the answer, and choosing a row gives its number and
// full name. Inactive employees are shown only on request, and then in red; the cells that hold
// what was searched are underlined on an orange background.
class BuscaEmpleado : public QDialog
{
    Q_OBJECT
public:
    explicit BuscaEmpleado(QWidget *parent = nullptr);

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
    VelaGrid *grid() const { return m_grid; }

    // The filter of the answer: the caller's filter and, unless inactive employees are shown, the
    // condition that leaves them out.
    static QString filtroResultado(const QString &filtro, bool mostrarBajas, bool conStatus);
    // A row drawn in red: CB_ACTIVO is not "S" and STATUS is empty or 9.
    static bool esBaja(const QString &activo, const QString &status);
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

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aplicaFiltro();
    void textoCambio(const QString &texto);
    void avanzada();
    void muestraGrid(bool visible);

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
