#pragma once

namespace cardo {

// The schema scripts were numbered once ("0017_catalogos.sql" was version 17), and a database
// of that time records the numbers it applied. These are the names those scripts have now, so
// that such a database is taken as it is and no script runs twice on it.
struct EsquemaNombreAnterior
{
    int version;
    const char *nombre;
};

inline constexpr EsquemaNombreAnterior kEsquemaEmpresaAnteriores[] = {
    {1, "2026-12-15_1959_core_base.sql"},
    {2, "2026-12-15_2031_global_globales.sql"},
    {3, "2026-12-15_2032_consultas_proceso_cancela.sql"},
    {4, "2026-12-15_2057_tablas_tablas.sql"},
    {5, "2026-12-15_2223_login_empleados_periodos.sql"},
    {6, "2026-12-15_2300_reporteadordd_diccionario_numericas.sql"},
    {7, "2026-12-15_2322_tablas_fechadas.sql"},
    {8, "2026-12-15_2323_recursos_cuentas_prestamos.sql"},
    {9, "2026-12-15_2324_recursos_kardex_catalogos.sql"},
    {10, "2026-12-16_0054_tablas_codigos.sql"},
    {15, "2026-12-16_0102_sistema_campos_adicionales.sql"},
    {16, "2026-12-16_0206_tablas_municipio_stps.sql"},
    {17, "2026-12-16_0345_catalogos_catalogos.sql"},
    {18, "2026-12-16_0349_login_condiciones_recibos.sql"},
    {19, "2026-12-16_0355_danualnomina_declaracion_globales.sql"},
    {20, "2026-12-16_0432_recursos_kar_tool.sql"},
    {21, "2026-12-16_0514_tablas_codigos_restantes.sql"},
};

inline constexpr EsquemaNombreAnterior kEsquemaSistemaAnteriores[] = {
    {1, "2026-12-15_1959_core_base.sql"},
    {2, "2026-12-15_2031_login_login.sql"},
    {3, "2026-12-15_2221_sistema_sistema.sql"},
    {4, "2026-12-16_0101_sistema_arbol_usuario.sql"},
    {5, "2026-12-16_0102_sistema_dispositivos_kiosco.sql"},
    {6, "2026-12-16_0224_consultas_roles_tableros.sql"},
    {7, "2026-12-16_0347_sistema_nivel0.sql"},
};

} // namespace cardo
