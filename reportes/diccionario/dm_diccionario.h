#pragma once

#include "foundation/datos_periodo.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace cardo {

class CampoMaster;
class VelaParams;

// What the dictionary reads of the session and the settings.
struct ContextoDiccionario final
{
    std::function<OleVariant()> empresa;
    std::function<bool(int indice, int bit)> tieneDerecho;
    // The session's group (1 holds every right) and user.
    std::function<int()> grupo;
    std::function<int()> usuario;
    // A global integer setting of the company (226: the version of a new table).
    std::function<int(int global)> globalEntero;
    // The active values: employee, period, IMSS employer registration, month, type and year.
    std::function<int()> empleado;
    std::function<DatosPeriodo()> periodo;
    std::function<QString()> imssPatron;
    std::function<int()> imssMes;
    std::function<int()> imssTipo;
    std::function<int()> imssYear;
    // The lookup tables' names that the dictionary renames (the tables module's).
    std::function<void()> nombresLookups;
    // Opens the edit dialog of the field where cdsDiccion stands (the shell installs it).
    std::function<void()> editaCampo;
    // The session's active values, as a report's query sends them.
    std::function<void(VelaParams &)> cargaActivosTodos;
    // A report's parameters evaluated without the dialog (the report module's): false with the
    // reason when one cannot be; valores the array the server takes.
    std::function<bool(const QList<CampoMaster *> &parametros, OleVariant &valores, QString &error)>
        evaluaParametros;
};

// The report data dictionary: the company's tables (entities), their fields, relations, the
// default fields of a new report, value lists, functions, globals, classifications with the
// group's rights and the modules; read from the server's dictionary module and kept per main
// table. The fields, relations and defaults of the last table asked for are read again only for
// another table.
class DmBaseDiccionario : public QObject
{
    Q_OBJECT
public:
    explicit DmBaseDiccionario(ContextoDiccionario contexto, QObject *parent = nullptr);
    ~DmBaseDiccionario() override;

    ContextoDiccionario &contexto() { return m_contexto; }

    VelaClientDataSet &cdsDiccion() { return m_diccion; }
    VelaClientDataSet &cdsCamposPorTabla() { return m_camposPorTabla; }
    VelaClientDataSet &cdsBuscaPorCampo() { return m_buscaPorCampo; }
    VelaClientDataSet &cdsBuscaPorTabla() { return m_buscaPorTabla; }
    VelaClientDataSet &cdsRelaciones() { return m_relaciones; }
    VelaClientDataSet &cdsDatosDefault() { return m_datosDefault; }
    VelaClientDataSet &cdsEntidades() { return m_entidades; }
    VelaLookupDataSet &cdsEntidadesLookup() { return m_entidadesLookup; }
    VelaClientDataSet &cdsTablasPorClasificacion() { return m_tablasPorClasificacion; }
    VelaLookupDataSet &cdsClasificaciones() { return m_clasificaciones; }
    VelaClientDataSet &cdsClasifiDerechos() { return m_clasifiDerechos; }
    VelaClientDataSet &cdsModulos() { return m_modulos; }
    VelaLookupDataSet &cdsModulosLookup() { return m_modulosLookup; }
    VelaClientDataSet &cdsListasFijas() { return m_listasFijas; }
    VelaClientDataSet &cdsListasFijasValores() { return m_listasFijasValores; }
    VelaClientDataSet &cdsFunciones() { return m_funciones; }
    VelaClientDataSet &cdsGlobal() { return m_global; }
    VelaLookupDataSet &cdsLookupGeneral() { return m_lookupGeneral; }

    // The session may see confidential data; asked once per company.
    bool getVerConfidencial();
    void cierraEmpresa();
    // Connects the entities and loads the program's table titles, once.
    void llenaArregloEntidades();

    // The fields of the table and its related tables; false when they were read already.
    bool conectaCamposPorTabla(int entidad);
    // cdsBuscaPorTabla: the table's own fields, only those with a lookup range when asked.
    void getListaDatosTablas(int entidad, bool todos, bool soloLookups);
    // cdsBuscaPorCampo: the fields of the table and its related ones whose name, or title or
    // keywords, match the text.
    void buscarCampo(int entidad, const QString &campo, bool porNombre, bool todos, bool conRelaciones);
    // The filter of the search by field: the text in capitals as the field pattern by name or as the
    // text pattern of the title and keywords.
    static QString filtroBuscarCampo(const QString &campo, bool porNombre);
    // The table and, with conRelaciones, those related to it: "TABLA    : Título" and the code.
    QList<std::pair<int, QString>> getListaTablas(int entidad, bool todos, bool conRelaciones);
    void conectarRelaciones(int entidad);
    bool entidadValida(int nuevaEntidad, int entidadActual);
    void conectarDatosDefault(int entidad);
    void setFiltroCamposDefault(bool on);
    void setFiltroCamposOrden(bool on);
    void setFiltroCamposFiltro(bool on);
    // The titles of a table's fields in title order, with each one's field name and table.
    QList<std::pair<QString, std::pair<QString, int>>> camposPorEntidad(int entidad, bool todos);
    // The tables offered for a classification: title and code.
    QList<std::pair<QString, int>> tablasPorClasificacion(int clasifi);
    bool existeEntidadEnTablasPorClasificacion(int entidad);
    QString getNombreTabla();
    bool getEsTablaNivel0();

    // A blank formula is valid; an invalid one gets CR LF and the server's message appended.
    bool sqlValido(QString &formula, int entidad);
    // A formula tested by the server over the table with the session's active values and the
    // evaluator's kind, after the report's parameters (when there are any) were evaluated: true
    // when it works. The formula becomes the server's text (its value or the reason it fails), or
    // the parameters' reason when those could not be evaluated. A blank formula is true at once.
    bool pruebaFormula(QString &formula, int entidad, TipoEvaluador tipo,
                       const QList<CampoMaster *> &parametros = {});

    // The classifications in their order: name and code.
    QList<std::pair<QString, int>> getListaClasifi();
    static int getPosClasifi(const QList<std::pair<QString, int>> &lista, int codigo);
    // The group's rights mask on the classification: every bit for group 1, 0 without a row.
    int getDerechosClasifi(int clasifi);

    // The texts of a value list: the program's own list (up to 341) with leerValoresSistema, else
    // the server's values.
    QStringList llenaLista(int lista, bool leerValoresSistema);

    void conectaGlobal();
    void conectaDiccion();
    void getListaFunciones();
    // Reads the fields again after the global settings changed.
    void cambioGlobales();

    // The active value as the text of a filter; empty for one without a value.
    virtual QString getValorActivo(RDDValorActivo valor) const;

    // The table of cdsLookupGeneral: the entity whose rows GetTablaGenerica gives.
    int tablaLookupGeneral() const { return m_tablaLookupGeneral; }
    void setTablaLookupGeneral(int entidad) { m_tablaLookupGeneral = entidad; }

protected:
    virtual bool puedeVerConfidencial() const;
    virtual void setLookupNames();
    OleVariant empresa() const;
    const ContextoDiccionario &contextoConst() const { return m_contexto; }

private:
    void instala();
    static void copia(VelaClientDataSet &origen, VelaClientDataSet &destino);

    ContextoDiccionario m_contexto;
    VelaClientDataSet m_diccion;
    VelaClientDataSet m_camposPorTabla;
    VelaClientDataSet m_buscaPorCampo;
    VelaClientDataSet m_buscaPorTabla;
    VelaClientDataSet m_relaciones;
    VelaClientDataSet m_datosDefault;
    VelaClientDataSet m_entidades;
    VelaLookupDataSet m_entidadesLookup;
    VelaClientDataSet m_tablasPorClasificacion;
    VelaLookupDataSet m_clasificaciones;
    VelaClientDataSet m_clasifiDerechos;
    VelaClientDataSet m_modulos;
    VelaLookupDataSet m_modulosLookup;
    VelaClientDataSet m_listasFijas;
    VelaClientDataSet m_listasFijasValores;
    VelaClientDataSet m_funciones;
    VelaClientDataSet m_global;
    VelaLookupDataSet m_lookupGeneral;
    int m_tablaLookupGeneral = 0;
    int m_entidadCampos = -1;
    // Reads of cdsCamposPorTabla, and the one cdsBuscaPorCampo was copied from.
    int m_lecturaCampos = 0;
    int m_copiaBusqueda = -1;
    int m_entidadRelaciones = -1;
    int m_entidadDefault = -1;
    bool m_confidencialLeido = false;
    bool m_verConfidencial = false;
    bool m_titulosCargados = false;
};

// This product's share: the employee's and the period's active values and the right to see
// confidential data (268).
class DmBaseCardoDiccionario : public DmBaseDiccionario
{
    Q_OBJECT
public:
    static constexpr int kDerechoVerConfidencial = 268;

    using DmBaseDiccionario::DmBaseDiccionario;
    QString getValorActivo(RDDValorActivo valor) const override;

protected:
    bool puedeVerConfidencial() const override;
};

// The client's dictionary: the IMSS active values and the lookup tables' names; a field is
// modified in the context's edit dialog and its change is sent as soon as it is posted.
class DmDiccionario final : public DmBaseCardoDiccionario
{
    Q_OBJECT
public:
    explicit DmDiccionario(ContextoDiccionario contexto, QObject *parent = nullptr);
    QString getValorActivo(RDDValorActivo valor) const override;

protected:
    void setLookupNames() override;
};

} // namespace cardo
