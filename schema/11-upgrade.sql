-- The upgrade steps (schema/upgrade/NNN-*.sql) a database has been through. A database made
-- from these files is today's schema: every step is recorded as done. Raise the number with
-- each new step.
CREATE TABLE qoSYUpgrade (
  Langkah     INT          NOT NULL,
  TglSelesai  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (Langkah)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
INSERT INTO qoSYUpgrade (Langkah) SELECT seq FROM seq_1_to_18;
