#!/bin/sh
# Runs one shard of a test program in a random order. The seed comes from
# PELK_SHUFFLE_SEED when given (to replay an order), else at random.
seed="${PELK_SHUFFLE_SEED:-$(( $(od -An -N2 -tu2 /dev/urandom) % 99999 + 1 ))}"
echo "test order: --gtest_shuffle --gtest_random_seed=$seed (PELK_SHUFFLE_SEED=$seed replays it)"
exec "$1" --gtest_brief=1 --gtest_shuffle --gtest_random_seed="$seed"
