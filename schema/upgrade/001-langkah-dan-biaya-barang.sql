-- The record of the upgrade steps a database has been through, and the expense account of a
-- cost item, which databases of the first builds lack.
CREATE TABLE IF NOT EXISTS qoSYUpgrade (
  Langkah     INT          NOT NULL,
  TglSelesai  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (Langkah)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

ALTER TABLE qoINMBrg ADD COLUMN IF NOT EXISTS IdMPrkBiaya INT NOT NULL DEFAULT 0 AFTER IdMPrkHPP;
UPDATE qoINMBrg SET IdMPrkBiaya = 0 WHERE IdMPrkBiaya IS NULL;
ALTER TABLE qoINMBrg MODIFY COLUMN IdMPrkBiaya INT NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS ix_qoINMBrg_PrkBiaya (IdMPrkBiaya);
