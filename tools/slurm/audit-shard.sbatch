#!/usr/bin/env bash
# One shard of a fairness audit, as a task of a Slurm array job: task I of an array of
# N tasks plays job I of the N that `brimvale --jobs N` would play (the same seed and
# share of the draws) and writes its report to $BRIM_AUDIT_OUT/shard-I.json.
# Submitted by tools/slurm/submit-audit.sh, which also queues the merge after it:
#
#   sbatch --array=0-$((N - 1)) --export=ALL,BRIM_BIN=...,BRIM_SEED=...,BRIM_DRAWS=...,BRIM_AUDIT_OUT=... \
#     tools/slurm/audit-shard.sbatch
#
#SBATCH --job-name=brimvale-audit
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
set -euo pipefail
: "${BRIM_BIN:?the brimvale binary}" "${BRIM_SEED:?the audit's seed}" "${BRIM_DRAWS:?the audit's draws}"
: "${BRIM_AUDIT_OUT:?the folder for the reports}" "${SLURM_ARRAY_TASK_ID:?run as an array task}"
count="${SLURM_ARRAY_TASK_COUNT:?run as an array task}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
exec "$BRIM_BIN" --headless --seed "$BRIM_SEED" --draws "$BRIM_DRAWS" --shard "$SLURM_ARRAY_TASK_ID/$count" \
  --data-dir "$data" --report "$BRIM_AUDIT_OUT/shard-$SLURM_ARRAY_TASK_ID.json" \
  > "$BRIM_AUDIT_OUT/shard-$SLURM_ARRAY_TASK_ID.txt"
