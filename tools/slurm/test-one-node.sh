#!/usr/bin/env bash
# Tests tools/slurm/submit-audit.sh on a one-node Slurm started here, as root, in a
# temporary folder (munged, slurmctld and slurmd with their own socket, ports, state and
# logs; the machine's own configuration is left alone): a small audit in 3 shards is
# queued, run and merged, and the merged report must equal the one `--jobs 3` gives
# (everything but the wall times). The daemons are stopped at the end.
#
#   tools/slurm/test-one-node.sh [BRIMVALE]     (default: build/brimvale)
#
# Needs the Debian packages slurm-wlm and munge, and python3 for the comparison.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(realpath "${1:-$here/../../build/brimvale}")"
[[ -x $bin ]] || { echo "test-one-node: $bin is missing" >&2; exit 2; }
for tool in munged mungekey slurmctld slurmd sbatch squeue sinfo python3; do
  command -v "$tool" > /dev/null || { echo "test-one-node: $tool is missing (slurm-wlm, munge)" >&2; exit 2; }
done
work="$(mktemp -d)"
chmod 755 "$work"
stop() {
  for pid in "$work/slurmd.pid" "$work/slurmctld.pid" "$work/munged.pid"; do
    [[ -s $pid ]] && kill "$(cat "$pid")" 2> /dev/null || true
  done
  sleep 1
  if [[ ${keep:-0} == 1 ]]; then echo "test-one-node: logs kept in $work"; else rm -rf "$work"; fi
}
trap stop EXIT
trap 'exit 1' INT TERM
keep=1
node="$(hostname -s)"
cpus="$(nproc)"

mkdir -p "$work/munge" "$work/state" "$work/spool" "$work/audit"
chmod 700 "$work/munge"
mungekey --create --keyfile="$work/munge/munge.key"
munged --force --socket="$work/munge/munge.sock" --key-file="$work/munge/munge.key" \
  --pid-file="$work/munged.pid" --log-file="$work/munged.log" --seed-file="$work/munge/seed"

cat > "$work/slurm.conf" <<CONF
ClusterName=brimvale-test
SlurmctldHost=$node
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge/munge.sock
CredType=cred/munge
SlurmctldPort=16817
SlurmdPort=16818
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
NodeName=$node CPUs=$cpus State=UNKNOWN
PartitionName=audit Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"
slurmctld -f "$SLURM_CONF"
slurmd -f "$SLURM_CONF"
up=0
for ((i = 0; i < 60; ++i)); do
  [[ -s $work/slurmctld.pid ]] && kill -0 "$(cat "$work/slurmctld.pid")" 2> /dev/null || break
  if timeout 5 sinfo -h -o %T 2> /dev/null | grep -q idle; then up=1; break; fi
  sleep 1
done
[[ $up == 1 ]] || { echo "test-one-node: the node did not come up (logs in $work)" >&2; exit 1; }

seed=11 draws=6 shards=3
merge=$("$here/submit-audit.sh" --bin "$bin" --seed $seed --draws $draws --shards $shards --out "$work/audit")
echo "test-one-node: merge job $merge queued after the shards"
for ((i = 0; i < 900; ++i)); do
  [[ -z $(squeue -h -o %i) ]] && break
  sleep 2
done
[[ -s $work/audit/audit.json ]] || { echo "test-one-node: no merged report (logs in $work/audit)" >&2; exit 1; }

"$bin" --headless --jobs $shards --draws $draws --seed $seed --data-dir "$(mktemp -d -p "$work")" \
  --report "$work/jobs.json" > /dev/null 2>&1
python3 - "$work/audit/audit.json" "$work/jobs.json" <<'PY'
import json, sys
def load(path):
    doc = json.load(open(path))
    for key in ("wall_s", "game_s_per_wall_s"):
        doc.pop(key, None)
    for job in doc.get("jobs", []):
        job.pop("wall_s", None)
    return doc
merged, jobs = load(sys.argv[1]), load(sys.argv[2])
if merged != jobs:
    sys.exit("test-one-node: the merged report differs from --jobs %s's" % len(jobs.get("jobs", [])))
print("test-one-node: %d draws in %d shards merged into the report --jobs gives" % (merged["draws"], len(merged["jobs"])))
PY
keep=0
