-- The payroll-period balance: one row per employee of a period's payroll, with the figures of the
-- employee's receipt (days, salaries, perceptions, exempt part, deductions and net pay). The
-- payroll listings and receipts read it; the report engine keeps it to the active period. It is
-- a view over the payrolls, so it always shows the period's last results and holds nothing of
-- its own.
CREATE VIEW TMPBALAN AS
    SELECT NOMINA.PE_YEAR, NOMINA.PE_TIPO, NOMINA.PE_NUMERO, NOMINA.CB_CODIGO, NOMINA.NO_STATUS,
           NOMINA.CB_PUESTO, NOMINA.CB_NIVEL1, NOMINA.CB_SALARIO, NOMINA.CB_SAL_INT, NOMINA.NO_DIAS,
           NOMINA.NO_HORAS, NOMINA.NO_EXTRAS, NOMINA.NO_PERCEPC, NOMINA.NO_X_ISPT, NOMINA.NO_DEDUCCI,
           NOMINA.NO_NETO, NOMINA.NO_FEC_PAG
    FROM NOMINA;

-- Its entry in the report dictionary (entity 89), with its fields and its relations to the
-- employees and to the payroll periods. A company that already has an entity 89 keeps it.
INSERT INTO R_ENTIDAD (EN_CODIGO, EN_TABLA, EN_TITULO, RC_CODIGO, EN_PRIMARY, EN_NIVEL0)
    SELECT 89, 'TMPBALAN', 'Balance del periodo de nómina', 2, 'PE_YEAR,PE_TIPO,PE_NUMERO,CB_CODIGO', 'S'
    WHERE NOT EXISTS (SELECT 1 FROM R_ENTIDAD WHERE EN_CODIGO = 89);

CREATE TABLE R_BALANCE_CAMPOS (
    AT_ORDEN SMALLINT NOT NULL PRIMARY KEY,
    AT_CAMPO VARCHAR(30) NOT NULL,
    AT_TITULO VARCHAR(60) NOT NULL,
    AT_TCORTO VARCHAR(30) NOT NULL,
    AT_TIPO SMALLINT NOT NULL,
    AT_ANCHO SMALLINT NOT NULL,
    AT_MASCARA VARCHAR(30) NOT NULL,
    AT_TOTAL SMALLINT NOT NULL,
    AT_CONFIDE CHAR(1) NOT NULL
);
INSERT INTO R_BALANCE_CAMPOS VALUES (1, 'PE_YEAR', 'Año', 'Año', 2, 4, '#0;-#0', 0, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (2, 'PE_TIPO', 'Tipo de periodo', 'Tipo', 2, 2, '#0;-#0', 0, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (3, 'PE_NUMERO', 'Número de periodo', 'Periodo', 2, 3, '#0;-#0', 0, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (4, 'CB_CODIGO', 'Número de empleado', 'Empleado', 2, 6, '#0;-#0', 1, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (5, 'NO_STATUS', 'Status de la nómina', 'Status', 2, 2, '#0;-#0', 0, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (6, 'CB_PUESTO', 'Puesto', 'Puesto', 4, 6, '', 0, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (7, 'CB_NIVEL1', 'Departamento', 'Depto.', 4, 6, '', 0, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (8, 'CB_SALARIO', 'Salario diario', 'Salario', 1, 12, '#,0.00;-#,0.00', 0, 'S');
INSERT INTO R_BALANCE_CAMPOS VALUES (9, 'CB_SAL_INT', 'Salario integrado', 'S.D.I.', 1, 12, '#,0.00;-#,0.00', 0, 'S');
INSERT INTO R_BALANCE_CAMPOS VALUES (10, 'NO_DIAS', 'Días pagados', 'Días', 1, 6, '#,0.00;-#,0.00', 2, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (11, 'NO_HORAS', 'Horas ordinarias', 'Horas', 1, 6, '#,0.00;-#,0.00', 2, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (12, 'NO_EXTRAS', 'Horas extras', 'Extras', 1, 6, '#,0.00;-#,0.00', 2, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (13, 'NO_PERCEPC', 'Total de percepciones', 'Percepciones', 1, 12, '#,0.00;-#,0.00', 2, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (14, 'NO_X_ISPT', 'Percepciones exentas', 'Exento', 1, 12, '#,0.00;-#,0.00', 2, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (15, 'NO_DEDUCCI', 'Total de deducciones', 'Deducciones', 1, 12, '#,0.00;-#,0.00', 2, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (16, 'NO_NETO', 'Neto a pagar', 'Neto', 1, 12, '#,0.00;-#,0.00', 2, 'N');
INSERT INTO R_BALANCE_CAMPOS VALUES (17, 'NO_FEC_PAG', 'Fecha de pago', 'Pago', 3, 10, 'dd/mm/yyyy', 0, 'N');
INSERT INTO R_ATRIBUTO (EN_CODIGO, AT_CAMPO, AT_TITULO, AT_TCORTO, AT_TIPO, AT_ANCHO, AT_MASCARA, AT_TOTAL,
                        AT_CONFIDE, AT_ORDEN)
    SELECT 89, AT_CAMPO, AT_TITULO, AT_TCORTO, AT_TIPO, AT_ANCHO, AT_MASCARA, AT_TOTAL, AT_CONFIDE, AT_ORDEN
    FROM R_BALANCE_CAMPOS
    WHERE NOT EXISTS (SELECT 1 FROM R_ATRIBUTO WHERE EN_CODIGO = 89)
      AND EXISTS (SELECT 1 FROM R_ENTIDAD WHERE EN_CODIGO = 89 AND EN_TABLA = 'TMPBALAN');
DROP TABLE R_BALANCE_CAMPOS;

-- Related to the employees (entity 10) by number and to the payroll periods (entity 54) by key.
INSERT INTO R_RELACION (EN_CODIGO, RL_ENTIDAD, RL_CAMPOS, RL_INNER)
    SELECT 89, 10, 'CB_CODIGO', 'S'
    WHERE NOT EXISTS (SELECT 1 FROM R_RELACION WHERE EN_CODIGO = 89 AND RL_ENTIDAD = 10)
      AND EXISTS (SELECT 1 FROM R_ENTIDAD WHERE EN_CODIGO = 89 AND EN_TABLA = 'TMPBALAN');
INSERT INTO R_RELACION (EN_CODIGO, RL_ENTIDAD, RL_CAMPOS, RL_INNER)
    SELECT 89, 54, 'PE_YEAR,PE_TIPO,PE_NUMERO', 'S'
    WHERE NOT EXISTS (SELECT 1 FROM R_RELACION WHERE EN_CODIGO = 89 AND RL_ENTIDAD = 54)
      AND EXISTS (SELECT 1 FROM R_ENTIDAD WHERE EN_CODIGO = 89 AND EN_TABLA = 'TMPBALAN');
INSERT INTO R_MOD_ENT (MO_CODIGO, EN_CODIGO)
    SELECT 2, 89
    WHERE NOT EXISTS (SELECT 1 FROM R_MOD_ENT WHERE MO_CODIGO = 2 AND EN_CODIGO = 89)
      AND EXISTS (SELECT 1 FROM R_ENTIDAD WHERE EN_CODIGO = 89 AND EN_TABLA = 'TMPBALAN');
