#pragma once

#include "session/derechos_acceso.h"
#include "ui/forms/encabezado_forma.h"
#include "ui/forms/tipo_estado.h"

#include <QWidget>

class QAbstractItemView;
class QVBoxLayout;

namespace cardo {

class DataSource;
class TabForm;
class VelaDbGrid;
class VelaGrid;

// The base of every query screen that the main window docks in one of its tabs. The screen
// shows data sets of a data module; it is connected when opened (doConnect), reconnected when its
// tab is active again (reConnect), refreshed on request (doRefresh) and disconnected when another
// screen takes over (doDisconnect). The ribbon's actions reach it through the guarded do...
// operations, which test the access right and whether there is data before calling the screen's
// own operation; refusals are information boxes with the screen's caption (windowTitle) as title.
//
// Descendants put their controls in areaCliente() and implement conectaDatos() and
// refrescaDatos() (the data module's Connect and Refresh; the names keep clear of QObject's
// connect). A double click on the screen's background, and a double click or Enter in a grid
// given to conectaGrid(), edits the current record.
class BaseConsulta : public QWidget
{
    Q_OBJECT
public:
    explicit BaseConsulta(QWidget *parent = nullptr);
    ~BaseConsulta() override;

    int indexDerechos() const { return m_indexDerechos; }
    void setIndexDerechos(int indice) { m_indexDerechos = indice; }
    bool esConsulta() const { return m_esConsulta; }
    void setEsConsulta(bool on) { m_esConsulta = on; }
    bool canLookup() const { return m_canLookup; }
    void setCanLookup(bool on) { m_canLookup = on; }
    TabForm *pestania() const { return m_pestania; }
    void setPestania(TabForm *tab) { m_pestania = tab; }
    TipoEstado tipoValorActivo1() const { return m_tipo1; }
    TipoEstado tipoValorActivo2() const { return m_tipo2; }
    // The kinds are set by the descendant's constructor; the header is laid out from them.
    void setTiposValorActivo(TipoEstado tipo1, TipoEstado tipo2);

    DataSource *dataSource() const { return m_dataSource; }
    EncabezadoForma *encabezado() const { return m_encabezado; }
    QWidget *areaCliente() const { return m_areaCliente; }

    // [text 1, text 2, kind 1, kind 2].
    virtual ServiciosForma::Encabezado getValoresActivos() const;
    virtual void doLookup() {}
    // Whether the shell docks the screen once it connected; a screen that already told the user
    // why it has nothing to show answers false and is freed.
    virtual bool hospedar() const { return true; }
    // Whether the shell keeps the screen when it closes and shows the same one at the next opening
    // of its class, connected again as a new one is, instead of building a new one.
    virtual bool seConserva() const { return false; }
    // A kept screen closing, still connected: it lets go of what the user did on it (what a new
    // screen does not show as it opens).
    virtual void olvidaApertura() {}

    // True on success; a system error is shown ("¡ Error Al Conectar Forma !") and gives false.
    bool doConnect();
    void reConnect();
    void doRefresh();
    void doDisconnect();
    void doInsert();
    void doDelete();
    void doEdit();
    void doPrint();
    void doPrintForma();
    void doExportar();
    // Exports the grid without asking.
    void exportarEspecial(QAbstractItemView &grid);
    // Fits the columns of the first grid to their contents.
    void doBestFit();
    bool checkDerechos(BitDerecho bit) const;
    void asignaValoresActivos();
    static bool noHayDatosDataSource(const DataSource *ds);

    // The grid whose double click and Enter edit the current record.
    void conectaGrid(VelaGrid *grid);
    void conectaGrid(VelaDbGrid *grid);
    // The first grid of the screen in the order of creation, or nullptr.
    QAbstractItemView *primerGrid() const;

protected:
    virtual void agregar() {}
    virtual void borrar() {}
    virtual void modificar() {}
    virtual void imprimir();
    virtual void imprimirForma();
    virtual void conectaDatos() = 0;
    virtual void refrescaDatos() = 0;
    virtual void desconectaDatos();
    virtual void exportar();
    virtual void despuesReconectar() {}
    virtual void despuesRefrescar() {}
    virtual void despuesConectar() {}
    virtual void antesDesconectar() {}

    virtual bool noHayDatos() const;
    virtual bool puedeAgregar(QString &mensaje) const;
    virtual bool puedeBorrar(QString &mensaje) const;
    virtual bool puedeModificar(QString &mensaje) const;
    virtual bool puedeImprimir(QString &mensaje) const;

    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void informa(const QString &mensaje) const;

    int m_indexDerechos = 0;
    bool m_esConsulta = true;
    bool m_canLookup = false;
    TabForm *m_pestania = nullptr;
    TipoEstado m_tipo1 = TipoEstado::stNinguno;
    TipoEstado m_tipo2 = TipoEstado::stNinguno;
    DataSource *m_dataSource;
    EncabezadoForma *m_encabezado;
    QWidget *m_areaCliente;
};

} // namespace cardo
