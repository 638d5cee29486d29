/*
 * Turns one constant table of menu entries, stored parent before child with explicit levels, into
 * the navigation trees. The tree builders choose a range of rows, drop those whose marks the
 * session does not meet, and hand the rest to ArbolMgr::nodoNivel, whose answer decides whether a
 * guarded folder's contents follow. Captions come from the table, or from the callbacks in the
 * context for organisation levels and additional tables, so the context must be filled before a
 * tree is built or renamed. Nothing about the session is kept between calls: the shared state is
 * the table and lookup maps built on first use.
 */
#include "shell/navegacion_catalogo.h"

#include "shell/forma_consulta.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace cardo {

namespace {

// Marks: G guarded folder (its contents go with it), E only while a company is open, Nn the
// organisation level n, An the additional table of entity n.
struct NodoClasico
{
    // Depth in the tree, 0 for a top group. A row belongs to the nearest earlier row with a
    // smaller level, so moving a row can change its parent without any other edit.
    int nivel;
    // Key for every lookup by number, and for a folder also its rights entry. It must be unique
    // and above 0: 0 means "exclude nothing" in navAgregaRango, and restauraNombresArbol skips
    // anything not above 0.
    int nodo;
    // UTF-8 text, decoded in navCaption. For the N and A marks it is only the fallback when the
    // context has no name callback.
    const char *caption;
    // 0 is a real screen number (node 132 has it), so folders have to be recognised by a negative
    // value and not by zero.
    int forma;
    // N and A count only as the first character, with the number right behind them; G and E are
    // found anywhere in the string. Must not be null, use "" for no marks.
    const char *marcas;
};

// The classic tree in display order: level, node number, caption, screen number (-1: a folder) and
// the marks of the entries that need more than the rights test.
const NodoClasico kArbolClasico[] = {
    {0, 1, "Empleados", -1, ""},
    {1, 2, "Datos", -1, ""},
    {2, 3, "Identificación", 1, ""},
    {2, 4, "Contratación", 2, ""},
    {2, 5, "Área", 3, ""},
    {2, 6, "Percepciones", 4, ""},
    {2, 758, "Gafete y biométrico", 224, ""},
    {2, 7, "Otros", 5, ""},
    {2, 8, "Adicionales", 6, ""},
    {2, 508, "Usuario", 165, ""},
    {1, 9, "Currículum", -1, ""},
    {2, 10, "Personales", 7, ""},
    {2, 11, "Foto e Imágenes", 8, ""},
    {2, 629, "Documentos", 9, ""},
    {2, 12, "Parientes", 10, ""},
    {2, 13, "Experiencia", 11, ""},
    {2, 14, "Cursos Anteriores", 12, ""},
    {2, 15, "Puestos Anteriores", 13, ""},
    {1, 16, "Expediente", -1, ""},
    {2, 17, "Kardex", 14, ""},
    {2, 18, "Vacaciones", 15, ""},
    {2, 19, "Incapacidades", 16, ""},
    {2, 20, "Permisos", 17, ""},
    {2, 21, "Cursos Tomados", 18, ""},
    {2, 215, "Cursos Programados", 19, ""},
    {2, 473, "Certificaciones Tomadas", 150, ""},
    {2, 591, "Certificaciones Programadas", 168, ""},
    {2, 22, "Pagos IMSS", 20, ""},
    {2, 287, "Herramientas", 128, ""},
    {2, 595, "Crédito Infonavit", 171, ""},
    {2, 660, "Seguros de Gastos Médicos", 193, ""},
    {2, 679, "Plan de Capacitación", 199, ""},
    {2, 680, "Competencias Evaluadas", 200, ""},
    {1, 23, "Nómina", -1, ""},
    {2, 24, "Ahorros", 21, ""},
    {2, 25, "Préstamos", 22, ""},
    {2, 627, "Pensiones Alimenticias", 191, ""},
    {2, 29, "Acumulados", 217, ""},
    {2, 27, "Historial ", 24, ""},
    {2, 605, "Simulación de Finiquitos", -1, ""},
    {3, 604, "Totales", 176, ""},
    {3, 507, "Por Empleado", 162, ""},
    {1, 240, "Cafetería", -1, ""},
    {2, 241, "Comidas Diarias", 25, ""},
    {2, 242, "Comidas Período", 26, ""},
    {2, 243, "Invitaciones", 27, ""},
    {1, 598, "Caseta", -1, ""},
    {2, 599, "Checadas Diarias", 174, ""},
    {1, 28, "Registro", 28, ""},
    {1, 43, "Procesos", 29, ""},
    {0, 53, "Asistencia", -1, "G"},
    {1, 54, "Datos", -1, "G"},
    {2, 55, "Tarjeta Diaria", 30, ""},
    {2, 56, "Pre-Nómina", 122, ""},
    {2, 57, "Calendario", 32, ""},
    {2, 265, "Autorizaciones", 33, ""},
    {2, 292, "Clasificaciones Temporales", 134, ""},
    {1, 58, "Registro", 34, ""},
    {1, 61, "Procesos", 35, ""},
    {0, 69, "Nóminas", -1, "G"},
    {1, 70, "Datos", -1, "G"},
    {2, 71, "Totales", 36, ""},
    {2, 72, "Días/Horas", 37, ""},
    {2, 73, "Montos", 38, ""},
    {2, 74, "Pre-Nómina", 31, ""},
    {2, 75, "Clasificación", 39, ""},
    {2, 474, "Pólizas", 151, ""},
    {1, 76, "Excepciones", -1, "G"},
    {2, 77, "Días/Horas", 40, ""},
    {2, 78, "Montos", 41, ""},
    {2, 250, "Globales", 42, ""},
    {2, 620, "Transferencias", 182, ""},
    {1, 588, "Pagos Fonacot", -1, "G"},
    {2, 589, "Totales", 169, ""},
    {2, 590, "Totales por Empleado", 170, ""},
    {1, 79, "Registro", 43, ""},
    {1, 85, "Procesos", 44, ""},
    {1, 105, "Anuales", 45, ""},
    {0, 112, "Pagos IMSS", -1, ""},
    {1, 113, "Datos", -1, ""},
    {2, 114, "Totales", 46, ""},
    {2, 115, "Por Empleado Mensual", 47, ""},
    {2, 116, "Por Empleado Bimestral", 48, ""},
    {2, 596, "Conciliación Infonavit", 172, ""},
    {1, 117, "Historia", -1, ""},
    {2, 118, "Por Empleado Mensual", 49, ""},
    {2, 119, "Por Empleado Bimestral", 50, ""},
    {1, 120, "Registro", 51, ""},
    {1, 123, "Procesos", 52, ""},
    {0, 471, "Capacitación", -1, ""},
    {1, 290, "Grupos", 132, ""},
    {1, 296, "Reservaciones de aula", 147, ""},
    {1, 757, "Plan de Cursos Programados", 218, ""},
    {1, 695, "Matriz de Habilidades", 201, ""},
    {0, 129, "Consultas", -1, ""},
    {1, 130, "Reportes", 53, ""},
    {1, 718, "Envíos Programados", 222, ""},
    {1, 131, "Presupuesto", 129, ""},
    {1, 289, "Organigrama", 131, ""},
    {1, 506, "Plan de Vacaciones", 154, ""},
    {1, 132, "Gráfica de Conteo", 0, ""},
    {1, 133, "SQL", 54, ""},
    {1, 161, "Bitácora", 55, ""},
    {1, 163, "Procesos", 123, ""},
    {1, 762, "Tableros", -1, ""},
    {2, 509, "Tablero de Inicio", 215, ""},
    {2, 515, "Tableros de Inicio por Roles de Usuario", 216, ""},
    {0, 134, "Catálogos", -1, ""},
    {1, 135, "Contratación", -1, ""},
    {2, 136, "Puestos", 56, ""},
    {2, 137, "Clasificaciones", 57, ""},
    {2, 138, "Percepciones Fijas", 58, ""},
    {2, 139, "Turnos", 59, ""},
    {2, 140, "Horarios", 60, ""},
    {2, 141, "Prestaciones", 61, ""},
    {2, 142, "Tipo de Contrato", 62, ""},
    {1, 511, "Descripción de Puestos", -1, ""},
    {2, 512, "Perfiles de Puestos", 155, ""},
    {2, 513, "Secciones de Perfil", 156, ""},
    {2, 514, "Campos de Perfil", 157, ""},
    {1, 530, "Valuación de Puestos", -1, ""},
    {2, 534, "Valuaciones de Puestos", 158, ""},
    {2, 531, "Plantillas de Valuación", 159, ""},
    {2, 532, "Factores de Valuación", 160, ""},
    {2, 533, "Subfactores de Valuación", 161, ""},
    {1, 143, "Nómina", -1, ""},
    {2, 144, "Conceptos", 63, ""},
    {3, 785, "Identidad de Conceptos", 228, ""},
    {2, 97, "Parámetros", 64, ""},
    {2, 145, "Períodos", 65, ""},
    {2, 146, "Folios de Recibos", 66, ""},
    {2, 475, "Tipos de Póliza", 152, ""},
    {2, 510, "Tipos de Periodos", 153, ""},
    {2, 625, "Grupos de Costeo", 184, ""},
    {2, 628, "Criterios de Costeo", 185, ""},
    {2, 630, "Conceptos de Costeo", 186, ""},
    {2, 626, "Tipos de Pensión", 190, ""},
    {1, 147, "Generales", -1, ""},
    {2, 562, "Razones Sociales", 67, ""},
    {2, 148, "Registros Patronales", 68, ""},
    {2, 149, "Festivos Generales", 69, ""},
    {2, 150, "Festivos por Turno", 70, ""},
    {2, 151, "Condiciones", 71, ""},
    {2, 152, "Eventos", 72, ""},
    {2, 291, "Reglas de Caseta", 133, ""},
    {2, 659, "Seguros de Gastos Médicos", 192, ""},
    {2, 661, "Tablas de Cotización SGM", 206, ""},
    {1, 153, "Capacitación", -1, ""},
    {2, 191, "Tipo de Curso", 73, ""},
    {2, 288, "Clase de Cursos", 130, ""},
    {2, 154, "Cursos", 74, ""},
    {2, 155, "Maestros", 75, ""},
    {2, 529, "Proveedores de Capacitación", 76, ""},
    {2, 156, "Matriz por Curso", 77, ""},
    {2, 157, "Matriz por  Puesto", 78, ""},
    {2, 592, "Matriz Certificaciones por Puesto", 166, ""},
    {2, 593, "Matriz Puestos por Certificación", 167, ""},
    {2, 158, "Calendario", 79, ""},
    {2, 294, "Aulas", 146, ""},
    {2, 299, "Prerrequisitos por Curso", 148, ""},
    {2, 472, "Certificaciones", 149, ""},
    {2, 619, "Establecimientos", 181, ""},
    {1, 683, "Competencias", -1, ""},
    {2, 678, "Competencias", 196, ""},
    {2, 677, "Grupos de Competencias", 197, ""},
    {2, 682, "Matriz de Funciones", 198, ""},
    {1, 159, "Configuración", -1, ""},
    {2, 160, "Globales de Empresa", 80, ""},
    {1, 244, "Cafetería", -1, ""},
    {2, 245, "Reglas", 82, ""},
    {2, 246, "Invitadores", 83, ""},
    {1, 283, "Herramientas", -1, ""},
    {2, 284, "Herramientas", 125, ""},
    {2, 285, "Tallas", 126, ""},
    {2, 286, "Devolución", 127, ""},
    {0, 164, "Tablas", -1, ""},
    {1, 165, "Personales", -1, ""},
    {2, 166, "Estado Civil", 84, ""},
    {2, 167, "En Dónde Vive", 85, ""},
    {2, 168, "Con Quién Vive", 86, ""},
    {2, 169, "Grado de Estudios", 87, ""},
    {2, 170, "Transporte", 88, ""},
    {2, 171, "Estados del País", 89, ""},
    {2, 618, "Municipios", 180, ""},
    {2, 293, "Colonias", 135, ""},
    {1, 172, "Areas", -1, ""},
    {2, 173, "Nivel 1", 90, "N1"},
    {2, 174, "Nivel 2", 91, "N2"},
    {2, 175, "Nivel 3", 92, "N3"},
    {2, 176, "Nivel 4", 93, "N4"},
    {2, 177, "Nivel 5", 94, "N5"},
    {2, 178, "Nivel 6", 95, "N6"},
    {2, 179, "Nivel 7", 96, "N7"},
    {2, 180, "Nivel 8", 97, "N8"},
    {2, 181, "Nivel 9", 98, "N9"},
    {1, 182, "Adicionales", -1, ""},
    {2, 183, "Adicional 1", 99, "A19"},
    {2, 184, "Adicional 2", 100, "A20"},
    {2, 185, "Adicional 3", 101, "A21"},
    {2, 186, "Adicional 4", 102, "A22"},
    {2, 426, "Adicional 5", 136, "A223"},
    {2, 427, "Adicional 6", 137, "A224"},
    {2, 428, "Adicional 7", 138, "A225"},
    {2, 429, "Adicional 8", 139, "A226"},
    {2, 430, "Adicional 9", 140, "A227"},
    {2, 431, "Adicional 10", 141, "A228"},
    {2, 432, "Adicional 11", 142, "A229"},
    {2, 433, "Adicional 12", 143, "A230"},
    {2, 434, "Adicional 13", 144, "A231"},
    {2, 435, "Adicional 14", 145, "A232"},
    {1, 187, "Historial", -1, ""},
    {2, 188, "Tipo de Kardex", 103, ""},
    {2, 189, "Motivo de Baja", 104, ""},
    {2, 190, "Incidencias", 105, ""},
    {2, 266, "Motivos Autorizaciones", 106, ""},
    {2, 606, "Motivos Checadas Manuales", 177, ""},
    {2, 621, "Motivos de Transferencias", 183, ""},
    {1, 192, "Nómina", -1, ""},
    {2, 193, "Tipo de Ahorro", 107, ""},
    {2, 194, "Tipo de Préstamo", 108, ""},
    {2, 195, "Monedas", 109, ""},
    {2, 597, "Reglas de Préstamos", 173, ""},
    {1, 196, "Oficiales", -1, ""},
    {2, 197, "Salarios Mínimos", 110, ""},
    {2, 198, "Cuotas de IMSS", 111, ""},
    {2, 199, "ISPT y Numéricas", 112, ""},
    {2, 200, "Grados de Riesgo", 113, ""},
    {2, 267, "Tipos de Cambios", 114, ""},
    {2, 615, "STPS", -1, ""},
    {3, 616, "Catálogo Nacional de Ocupaciones", 178, ""},
    {3, 617, "Areas Temáticas de Cursos", 179, ""},
    {2, 696, "SAT", -1, ""},
    {3, 717, "Tipos de Conceptos", 214, ""},
    {3, 697, "Tipos de Contrato", 211, ""},
    {3, 698, "Tipos de Jornada", 212, ""},
    {3, 700, "Riesgo de Puesto", 213, ""},
    {2, 699, "Catálogo Nacional de Competencias", 202, ""},
    {2, 715, "Catálogo de Bancos", 209, ""},
    {2, 716, "Unidad de Medida y Actualización", 210, ""},
    {1, 631, "Competencias", -1, ""},
    {2, 675, "Tipos de Competencias", 194, ""},
    {2, 676, "Tipos de Grupos de Competencias", 195, ""},
    {0, 201, "Sistema", -1, ""},
    {1, 202, "Datos", -1, ""},
    {2, 669, "Bases de Datos", 207, ""},
    {2, 670, "Actualización de Bases de Datos", 208, ""},
    {2, 203, "Empresas", 115, ""},
    {2, 205, "Grupos de Usuarios", 116, ""},
    {2, 476, "Roles", 164, ""},
    {2, 204, "Usuarios", 117, ""},
    {2, 206, "Poll Pendientes", 118, ""},
    {2, 249, "Impresoras", 119, ""},
    {2, 282, "Confidencialidad", 124, ""},
    {2, 526, "Bitácora de Sistema", 163, ""},
    {2, 603, "Lista de Dispositivos", 175, ""},
    {1, 634, "Terminales Vrx", -1, ""},
    {2, 633, "Terminales", 205, ""},
    {2, 623, "Grupos", 188, ""},
    {2, 624, "Terminales por Grupo", 189, ""},
    {2, 632, "Mensajes por Terminal", 204, ""},
    {2, 622, "Bitácora Terminales Vrx", 187, ""},
    {1, 765, "Reportes email", -1, "E"},
    {2, 636, "Administrador de envíos programados", 220, ""},
    {2, 766, "Solicitudes de envíos programados", 223, ""},
    {2, 760, "Bitácora de reportes email", 221, ""},
    {2, 635, "Bitácora de correos", 219, ""},
    {1, 781, "Implementación", -1, ""},
    {2, 784, "Escenarios de Prueba", 226, ""},
    {2, 782, "Casos de prueba", 225, ""},
    {1, 207, "Registro", 120, ""},
    {1, 210, "Procesos", 121, ""},
};

// 767 and 162 have no row in the table, so getNodoInfo describes them by hand and no range of rows
// ever brings them in.
constexpr int kNavNodoSupervisores = 767;
constexpr int kNavNodoDiccionario = 162;
// Has a row of its own, but creaArbolGrupo leaves it out of the Sistema group of the bar.
constexpr int kNavNodoActualizarBDs = 670;
// The row after which navAgregaRango adds "Supervisores" in a group tree.
constexpr int kNavNodoProcesosConsultas = 163;

// Maps a node number to its position in kArbolClasico, so a caller can read the row and also walk
// on from it to its neighbours.
const QHash<int, int> &navIndiceClasico()
{
    // Filled by the first call and reused afterwards; the positions stay valid because the table
    // is constant. With a repeated node number the later row would replace the earlier one here,
    // while a walk over the table would still meet both.
    static const QHash<int, int> indice = [] {
        QHash<int, int> h;
        for (int i = 0; i < int(std::size(kArbolClasico)); ++i) {
            h.insert(kArbolClasico[i].nodo, i);
        }
        return h;
    }();
    return indice;
}

// Resolves the caption by the first mark: "N3" asks nombreNivel for level 3, "A223" asks
// nombreAdicional for entity 223. The answer is trimmed, so a name of blanks becomes empty, which
// navOmitido relies on for additional tables.
QString navCaption(const NodoClasico &n, const NavegacionContexto &contexto)
{
    const char *m = n.marcas;
    // An std::function that was never set must not be called, so without the callback the code
    // falls through to the table's caption, for example "Nivel 3".
    if (m[0] == 'N' && contexto.nombreNivel) {
        return contexto.nombreNivel(QByteArray(m + 1).toInt()).trimmed();
    }
    if (m[0] == 'A' && contexto.nombreAdicional) {
        return contexto.nombreAdicional(QByteArray(m + 1).toInt()).trimmed();
    }
    return QString::fromUtf8(n.caption);
}

// Converts a row to what ArbolMgr takes. A row fills either the screen number or the rights entry,
// never both: node 3 gives tipoForma 1 and indexDerechos 0, folder 53 gives tipoForma 0 and
// indexDerechos 53.
NodoInfo navInfo(const NodoClasico &n, const NavegacionContexto &contexto)
{
    NodoInfo info;
    info.caption = navCaption(n, contexto);
    // Has to be >= 0: with > 0 the screen numbered 0 would turn into a folder.
    info.esForma = n.forma >= 0;
    info.tipoForma = info.esForma ? n.forma : 0;
    info.indexDerechos = info.esForma ? 0 : n.nodo;
    return info;
}

// Whether an entry is left out before the rights test (levels the company lacks, additional
// tables without a name, parts that need an open company).
bool navOmitido(const NodoClasico &n, const NavegacionContexto &contexto)
{
    const char *m = n.marcas;
    if (m[0] == 'N') {
        // With numNiveles at 3, "N3" stays (3 > 3 is false) and "N4" is left out. The default of 0
        // levels leaves out all nine.
        return QByteArray(m + 1).toInt() > contexto.numNiveles;
    }
    if (m[0] == 'A') {
        // Asks for the resolved caption and not the name itself, so when nombreAdicional is not
        // set the fallback "Adicional 1" is not empty and the entry stays.
        return navCaption(n, contexto).isEmpty();
    }
    // Reached only by rows that do not begin with N or A, so an E added behind one of those marks
    // would have no effect.
    return QByteArray(m).contains('E') && !contexto.empresaAbierta;
}

// Adds entries [desde, hasta) of the classic tree shifted by delta levels, with the guards.
void navAgregaRango(ArbolMgr &mgr, int desde, int hasta, int delta, const NavegacionContexto &contexto,
                    int sinNodo = 0)
{
    // The walk follows display order, so a parent is handed over before its children. The index is
    // also moved inside the body when a folder's contents are skipped.
    for (int i = desde; i < hasta; ++i) {
        const NodoClasico &n = kArbolClasico[i];
        // Only a guarded folder lets the answer of nodoNivel decide about its contents. When an
        // unguarded folder is refused, the rows below it are still offered one by one.
        const bool guardado = QByteArray(n.marcas).contains('G');
        // The excluded node and the marks are checked first, so an entry dropped here never
        // reaches the manager. The default sinNodo of 0 matches no row.
        bool omite = n.nodo == sinNodo || navOmitido(n, contexto);
        if (!omite) {
            // delta shifts the level only: with -1 a row of level 1 becomes a top node. The range
            // must then hold no row of level 0, which would end at -1.
            const bool agregado = mgr.nodoNivel(n.nivel + delta, navInfo(n, contexto), n.nodo);
            // omite is false on entry, so this sets it only when a guarded folder was refused; a
            // refused screen or plain folder leaves it false.
            omite = guardado && !agregado;
        }
        if (omite && n.forma < 0) {
            // A refused guarded folder, or one left out, takes its contents with it.
            int j = i + 1;
            // The first row at the folder's own level or above ends its contents. If 53 is refused
            // in the classic tree, j passes 54 to 61 and stops at 69, which is level 0 again. The
            // check against hasta comes first, because the last folder of the table has no row
            // after it.
            while (j < hasta && kArbolClasico[j].nivel > n.nivel) {
                ++j;
            }
            // One less than the next row to visit, since the loop adds 1 itself. For a folder
            // without contents this leaves i unchanged.
            i = j - 1;
        }
        // A negative delta occurs only when creaArbolGrupo builds the tree, so the classic tree
        // does not get this entry. The test does not look at whether node 163 itself was added; it
        // only uses its place in the order.
        if (n.nodo == kNavNodoProcesosConsultas && contexto.supervisores && delta < 0) {
            NodoInfo sup;
            sup.caption = QStringLiteral("Supervisores");
            sup.esForma = true;
            // The screen number is looked up by form name, unlike the table rows, which hold
            // theirs directly.
            sup.tipoForma = formaConsultaPorNombre(QStringLiteral("efcUsuariosSupervisores"));
            // Level 0 is written out because this node has no row whose level could be shifted; it
            // puts the entry beside the shifted level 1 rows of the group.
            mgr.nodoNivel(0, sup, kNavNodoSupervisores);
        }
    }
}

// The range of a top group in the classic tree: its own entry and everything below it.
bool navRangoGrupo(int grupo, int &desde, int &hasta)
{
    const auto it = navIndiceClasico().constFind(grupo);
    if (it == navIndiceClasico().cend() || kArbolClasico[*it].nivel != 0) {
        return false;
    }
    desde = *it;
    hasta = desde + 1;
    // Stops at the next top group or at the end of the table, which is how the range of 201, the
    // last group, is closed.
    while (hasta < int(std::size(kArbolClasico)) && kArbolClasico[hasta].nivel > 0) {
        ++hasta;
    }
    return true;
}

} // namespace

// Describes a node without judging it: neither marks nor rights are tested, so level 9 gets an
// answer even in a company with three levels. With the default context the N and A nodes carry the
// table's captions.
NodoInfo getNodoInfo(int nodo, const NavegacionContexto &contexto)
{
    const auto it = navIndiceClasico().constFind(nodo);
    if (it != navIndiceClasico().cend()) {
        return navInfo(kArbolClasico[*it], contexto);
    }
    NodoInfo info;
    // The two screens outside the table get their captions and form names here; any other unknown
    // number keeps the NodoInfo defaults.
    if (nodo == kNavNodoSupervisores || nodo == kNavNodoDiccionario) {
        info.esForma = true;
        info.caption = nodo == kNavNodoSupervisores ? QStringLiteral("Supervisores")
                                                    : QStringLiteral("Diccionario de Datos");
        info.tipoForma =
            formaConsultaPorNombre(nodo == kNavNodoSupervisores ? QStringLiteral("efcUsuariosSupervisores")
                                                                : QStringLiteral("efcDiccion"));
    }
    return info;
}

// Works from the node number stored in each item, not from the text shown, so a renamed node can
// still be matched to its row.
void restauraNombresArbol(QTreeWidget &arbol, const NavegacionContexto &contexto)
{
    // Holds back repainting while the items change one after another; it has to be switched on
    // again below or the tree would stay frozen.
    arbol.setUpdatesEnabled(false);
    for (QTreeWidgetItemIterator it(&arbol); *it != nullptr; ++it) {
        const int nodo = (*it)->data(0, ArbolMgr::kRolNodo).toInt();
        // An item without the role reads as 0, and the "No tiene derechos" folder was added with
        // -1; both keep the text they have.
        if (nodo > 0) {
            (*it)->setText(0, getNodoInfo(nodo, contexto).caption);
        }
    }
    arbol.setUpdatesEnabled(true);
}

// Looks in its own map and not in the tree table, because it must also know 9999, which has no row
// there. A caption changed in one place has to be changed in the other as well. An unknown number
// gives an empty caption and rights entry 0.
GrupoInfo getGrupoInfo(int grupo)
{
    static const QHash<int, const char *> captions = {{1, "Empleados"},
                                                      {2, "Datos"},
                                                      {54, "Datos"},
                                                      {70, "Datos"},
                                                      {113, "Datos"},
                                                      {202, "Datos"},
                                                      {9, "Currículum"},
                                                      {16, "Expediente"},
                                                      {23, "Nómina"},
                                                      {143, "Nómina"},
                                                      {192, "Nómina"},
                                                      {53, "Asistencia"},
                                                      {69, "Nóminas"},
                                                      {76, "Excepciones"},
                                                      {112, "Pagos IMSS"},
                                                      {117, "Historia"},
                                                      {129, "Consultas"},
                                                      {134, "Catálogos"},
                                                      {135, "Contratación"},
                                                      {147, "Generales"},
                                                      {153, "Capacitación"},
                                                      {471, "Capacitación"},
                                                      {159, "Configuración"},
                                                      {164, "Tablas"},
                                                      {165, "Personales"},
                                                      {172, "Areas"},
                                                      {182, "Adicionales"},
                                                      {187, "Historial"},
                                                      {196, "Oficiales"},
                                                      {201, "Sistema"},
                                                      {240, "Cafetería"},
                                                      {244, "Cafetería"},
                                                      {283, "Herramientas"},
                                                      {511, "Descripción de Puestos"},
                                                      {530, "Valuación de Puestos"},
                                                      {588, "Pagos Fonacot"},
                                                      {598, "Caseta"},
                                                      {605, "Simulación de Finiquitos"},
                                                      {615, "STPS"},
                                                      {631, "Competencias"},
                                                      {683, "Competencias"},
                                                      {634, "Terminales Vrx"},
                                                      {765, "Reportes email"},
                                                      {781, "Implementación"},
                                                      {9999, "Árbol Clásico"}};
    const auto it = captions.constFind(grupo);
    if (it == captions.cend()) {
        return {};
    }
    return {QString::fromUtf8(*it), grupo};
}

// Both ranges hang on the position of group 201. Since it is the last group, they cover the whole
// table; a top group placed after it would be in neither range and would not appear.
void creaArbolDefault(ArbolMgr &mgr, const NavegacionContexto &contexto)
{
    int desde = 0;
    int hasta = 0;
    // Without an open company the rows before 201 are skipped as a block, so they need no E mark
    // of their own.
    if (contexto.empresaAbierta) {
        navRangoGrupo(201, desde, hasta);
        // The range ends before desde, the row of 201 itself, which the second call adds together
        // with its contents.
        navAgregaRango(mgr, 0, desde, 0, contexto);
    }
    navRangoGrupo(201, desde, hasta);
    navAgregaRango(mgr, desde, hasta, 0, contexto);
}

// Leaves out the group's own row and lifts the rest by one level: group 471 gives its four screens
// 290, 296, 757 and 695 as top nodes.
void creaArbolGrupo(ArbolMgr &mgr, int grupo, const NavegacionContexto &contexto)
{
    int desde = 0;
    int hasta = 0;
    // Returns without touching the manager for the classic tree's number and for anything that is
    // not a top group.
    if (grupo == kGrupoArbolClasico || !navRangoGrupo(grupo, desde, hasta)) {
        return;
    }
    // Starting one row further on also means that a G mark on the group itself is not tested here;
    // guarded folders inside it, such as 54, still are.
    navAgregaRango(mgr, desde + 1, hasta, -1, contexto, grupo == 201 ? kNavNodoActualizarBDs : 0);
}

// Lists its nodes by hand instead of taking a range, so marks are not evaluated and there is no
// "Sistema" folder above them: 202, 634, 207 and 210 are top nodes. A row added to the table under
// 201 appears here only if it is added to these lists too.
void creaArbolSistema(ArbolMgr &mgr, const NavegacionContexto &contexto)
{
    // The contents of folder 202, and below those of folder 634, in the order shown. Each number
    // must exist in the table, or getNodoInfo would return an entry without a caption.
    static const int datos[] = {669, 670, 203, 205, 476, 204, 206, 249, 282, 526, 603};
    static const int terminales[] = {633, 623, 624, 632, 622};
    mgr.nodoNivel(0, getNodoInfo(202, contexto), 202);
    for (const int nodo : datos) {
        // The result is not looked at, so a refused folder does not keep its screens from being
        // offered.
        mgr.nodoNivel(1, getNodoInfo(nodo, contexto), nodo);
    }
    mgr.nodoNivel(0, getNodoInfo(634, contexto), 634);
    for (const int nodo : terminales) {
        mgr.nodoNivel(1, getNodoInfo(nodo, contexto), nodo);
    }
    mgr.nodoNivel(0, getNodoInfo(207, contexto), 207);
    mgr.nodoNivel(0, getNodoInfo(210, contexto), 210);
}

// Stops at the first group with a right.
bool tieneDerechoAlgunGrupo(const NavegacionContexto &contexto)
{
    for (const int grupo : kGruposNavBar) {
        // 9999 is skipped because it stands for the whole classic tree and not for a standard
        // group. An algunDerecho that was not set counts as no rights.
        if (grupo != kGrupoArbolClasico && contexto.algunDerecho && contexto.algunDerecho(grupo)) {
            return true;
        }
    }
    return false;
}

void agregaSinDerechos(ArbolMgr &mgr)
{
    NodoInfo info;
    info.caption = QStringLiteral("No tiene derechos");
    // A reserved value in place of a group number, so this folder is not tied to the rights entry
    // of a real group.
    info.indexDerechos = kDerechosSinteticos;
    // -1 is no catalogue number, which keeps restauraNombresArbol from replacing this caption.
    mgr.nodoNivel(0, info, -1);
}

} // namespace cardo
